#include "game/session/events/c_event_logic_to_game_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{

std::atomic<int32_t> queue_test_live_events{0};

// Counts its copies alive, so a lost or twice-deleted event shows.
class queue_test_event : public event_logic_to_game_of_kind<1>
{
public:
    queue_test_event(uint32_t from_thread, uint32_t in_order)
        : thread(from_thread), sequence(in_order)
    {
        ++queue_test_live_events;
    }
    ~queue_test_event() override { --queue_test_live_events; }

    const uint32_t thread;
    const uint32_t sequence;
};

} // namespace

TEST(event_logic_to_game_queue, hands_every_event_over_once_in_each_posters_order)
{
    constexpr uint32_t posters = 2;
    constexpr uint32_t per_poster = 100000;
    {
        c_event_logic_to_game_queue queue;
        std::vector<std::thread> threads;
        for (uint32_t t = 0; t < posters; ++t)
            threads.emplace_back([&queue, t] {
                for (uint32_t i = 0; i < per_poster; ++i)
                    queue.push(new queue_test_event(t, i));
            });

        std::vector<uint32_t> next(posters, 0);
        bool in_order = true;
        uint32_t received = 0;
        c_event_logic_to_game* holder = nullptr;
        while (received < posters * per_poster)
        {
            if (!queue.try_pop(holder))
            {
                std::this_thread::yield();
                continue;
            }
            ASSERT_EQ(holder->get_type(), 1);
            const auto* event = static_cast<const queue_test_event*>(holder);
            in_order = in_order && event->sequence == next[event->thread];
            ++next[event->thread];
            ++received;
            // The handled event lives until the next pop replaces it.
            EXPECT_LE(queue_test_live_events.load(), int32_t(posters * per_poster - received + 1));
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_TRUE(in_order);

        // An empty queue leaves the holder's last event alive; the receiver deletes it.
        EXPECT_FALSE(queue.try_pop(holder));
        EXPECT_EQ(queue_test_live_events.load(), 1);
        delete holder;

        // Events still queued when the queue goes are deleted with it; null is no event.
        queue.push(new queue_test_event(0, 0));
        queue.push(nullptr);
        EXPECT_EQ(queue_test_live_events.load(), 1);
    }
    EXPECT_EQ(queue_test_live_events.load(), 0);
}
