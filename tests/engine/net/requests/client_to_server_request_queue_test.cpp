/*
 * Two threads push sync requests into one shared queue at the same time, and once both have been
 * joined the test walks the queue to check that nothing was lost, doubled or reordered within a
 * thread.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"

#include <gtest/gtest.h>

#include <thread>

TEST(client_to_server_request_queue, pushes_from_two_threads_each_arrive_once_in_their_order)
{
    constexpr uint32_t per_thread = 2000;
    c_client_to_server_request_queue queue;
    auto pusher = [&](uint32_t thread_id) {
        for (uint32_t i = 0; i < per_thread; ++i)
        {
            c_inventory_item item;
            item.item = thread_id;
            queue.push_sync_item_slot(i, item);
        }
    };
    std::thread first(pusher, 1u);
    std::thread second(pusher, 2u);
    first.join();
    second.join();

    ASSERT_EQ(queue.requests.size(), 2 * per_thread);
    // Indexed by thread id, so entry 0 stays unused. Each entry holds the slot index that thread's
    // next request must carry, which leaves the two streams free to interleave.
    uint32_t next[3] = {0, 0, 0};
    for (c_client_to_server_request* request : queue.requests)
    {
        ASSERT_EQ(request->kind, c_client_to_server_request_sync_item_slot::request_kind);
        auto* sync = static_cast<c_client_to_server_request_sync_item_slot*>(request);
        ASSERT_TRUE(sync->item.item == 1 || sync->item.item == 2);
        EXPECT_EQ(sync->slot_index, next[sync->item.item]++);
        EXPECT_EQ(sync->byte_size, 0u);
    }
    EXPECT_EQ(next[1], per_thread);
    EXPECT_EQ(next[2], per_thread);
    // The queue deletes what it holds (the leak check sees it).
}
