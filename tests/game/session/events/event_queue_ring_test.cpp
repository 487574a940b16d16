#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// Counts its copies alive and remembers every deletion, so a lost, early or doubled delete
// shows.
struct ring_test_census
{
    int32_t alive = 0;
    std::vector<uint32_t> deleted;
};

class ring_test_event : public event_game_to_logic_of_kind<22>
{
public:
    ring_test_event(ring_test_census& census_in, uint32_t number_in) : census(census_in), number(number_in)
    {
        ++census.alive;
    }
    ~ring_test_event() override
    {
        --census.alive;
        census.deleted.push_back(number);
    }

    ring_test_census& census;
    const uint32_t number;
};

uint32_t ring_test_number(const c_event_game_to_logic* event)
{
    return static_cast<const ring_test_event*>(event)->number;
}

} // namespace

TEST(event_queue_ring, grows_from_32_by_doubling_halves_below_half_and_frees_when_empty)
{
    ring_test_census census;
    c_event_game_to_logic_queue queue;
    EXPECT_EQ(queue.get_capacity(), 0u);
    for (uint32_t i = 0; i < 32; ++i)
        queue.push(new ring_test_event(census, i));
    EXPECT_EQ(queue.get_capacity(), 32u);
    queue.push(new ring_test_event(census, 32));
    EXPECT_EQ(queue.get_capacity(), 64u);
    EXPECT_EQ(queue.size(), 33u);

    c_event_game_to_logic* holder = nullptr;
    // 32 of 64 is not below half; 31 is.
    ASSERT_TRUE(queue.try_pop(holder));
    EXPECT_EQ(queue.get_capacity(), 64u);
    ASSERT_TRUE(queue.try_pop(holder));
    EXPECT_EQ(queue.size(), 31u);
    EXPECT_EQ(queue.get_capacity(), 32u);
    // Never below 32 while events remain.
    for (uint32_t i = 0; i < 30; ++i)
        ASSERT_TRUE(queue.try_pop(holder));
    EXPECT_EQ(queue.get_capacity(), 32u);
    EXPECT_EQ(queue.size(), 1u);

    // The shrink unwrapped the ring to head 0; after the 31 pops that followed it, the last
    // event stands at slot 30, and its pop frees the storage but keeps the head there.
    ASSERT_TRUE(queue.try_pop(holder));
    EXPECT_EQ(ring_test_number(holder), 32u);
    EXPECT_EQ(queue.get_capacity(), 0u);
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.get_head(), 31u);
    // Growing again from no storage keeps every index modulo the new capacity.
    queue.push(new ring_test_event(census, 100));
    queue.push(new ring_test_event(census, 101));
    ASSERT_TRUE(queue.try_pop(holder));
    EXPECT_EQ(ring_test_number(holder), 100u);
    ASSERT_TRUE(queue.try_pop(holder));
    EXPECT_EQ(ring_test_number(holder), 101u);
    delete holder;
    EXPECT_EQ(census.alive, 0);
}

TEST(event_queue_ring, hands_events_out_in_push_order_across_the_wrap_and_deletes_each_once)
{
    ring_test_census census;
    std::vector<uint32_t> handled;
    {
        c_event_game_to_logic_queue queue;
        c_event_game_to_logic* holder = nullptr;
        uint32_t next = 0;
        // 20 in, 15 out, 25 in: the back passes the end of the 32 slots and goes on at the
        // front; then a drain as the logic runs it, with one more event posted mid-drain.
        for (; next < 20; ++next)
            queue.push(new ring_test_event(census, next));
        for (uint32_t i = 0; i < 15; ++i)
        {
            ASSERT_TRUE(queue.try_pop(holder));
            handled.push_back(ring_test_number(holder));
        }
        for (; next < 45; ++next)
            queue.push(new ring_test_event(census, next));
        EXPECT_EQ(queue.get_capacity(), 32u);
        EXPECT_GT(queue.get_head() + queue.size(), queue.get_capacity());

        while (queue.try_pop(holder))
        {
            const uint32_t number = ring_test_number(holder);
            handled.push_back(number);
            // The event being handled is alive; the one before it is gone.
            EXPECT_EQ(census.deleted.size(), number);
            if (number == 30)
                queue.push(new ring_test_event(census, next++));
        }
        // The holder keeps the last event after the loop: the receiver deletes it.
        EXPECT_EQ(census.alive, 1);
        EXPECT_FALSE(queue.try_pop(holder));
        EXPECT_EQ(ring_test_number(holder), 45u);
        EXPECT_EQ(census.alive, 1);
        delete holder;
        holder = nullptr;

        // An empty pop leaves a null holder null; a queue that goes holding events deletes them.
        EXPECT_FALSE(queue.try_pop(holder));
        EXPECT_EQ(holder, nullptr);
        queue.push(new ring_test_event(census, 46));
        queue.push(new ring_test_event(census, 47));
    }
    std::vector<uint32_t> all(48);
    for (uint32_t i = 0; i < 48; ++i)
        all[i] = i;
    EXPECT_EQ(handled, std::vector<uint32_t>(all.begin(), all.begin() + 46));
    EXPECT_EQ(census.deleted, all);
    EXPECT_EQ(census.alive, 0);
}
