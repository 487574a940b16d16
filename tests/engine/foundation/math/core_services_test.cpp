#include "engine/foundation/math/mm_bit_mask.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_rounding.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_lock.h"
#include "engine/foundation/system/mm_ticket_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

TEST(clock, milliseconds_start_at_zero_and_never_decrease)
{
    // This test program calls get_time_ms nowhere else, so this is the first call.
    EXPECT_EQ(get_time_ms(), 0u);
    uint32_t last = 0;
    uint64_t last_ns = get_time_ns();
    for (int i = 0; i < 1000; ++i)
    {
        uint32_t now = get_time_ms();
        EXPECT_GE(now, last);
        last = now;
        uint64_t now_ns = get_time_ns();
        EXPECT_GE(now_ns, last_ns);
        last_ns = now_ns;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(get_time_ms(), 5u);
}

TEST(rounding, halves_round_upwards)
{
    EXPECT_EQ(math_round_f32(2.5f), 3);
    EXPECT_EQ(math_round_f32(-0.5f), 0);
    EXPECT_EQ(math_round_f32(2.4f), 2);
    EXPECT_EQ(math_round_f64(-1.5), -1);
    EXPECT_EQ(math_round_f64(-1.6), -2);
    EXPECT_FLOAT_EQ(math_round_to_step_f32(0.74f, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(math_round_to_step_f32(2.5f, 1.0f), 3.0f);
    EXPECT_DOUBLE_EQ(math_round_to_step_f64(0.6, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(math_round_to_step_f64(-0.3, 0.25), -0.25);
}

TEST(random, sequence_from_state_zero)
{
    mm_random r;
    EXPECT_EQ(r.next(), 38u);
    EXPECT_EQ(r.state, 2531011u);
    EXPECT_EQ(r.next(), 7719u);
    EXPECT_EQ(r.next(), 21238u);
    EXPECT_EQ(r.next(), 2437u);
}

TEST(random, ranges)
{
    mm_random r;
    EXPECT_EQ(r.next_range_u16(5, 5), 5);
    EXPECT_EQ(r.state, 2531011u) << "a one-value range still advances the state";

    for (int i = 0; i < 2000; ++i)
    {
        float f = r.next_float(2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 4.0f);
        int32_t s = r.next_range_s16(-3, 2);
        EXPECT_GE(s, -3);
        EXPECT_LE(s, 2);
        int32_t u = r.next_range_u16(60000, 60002);
        EXPECT_GE(u, 60000);
        EXPECT_LE(u, 60002);
    }

    // Find a state whose next value is 32767: the top end of a float range is exact.
    mm_random probe;
    for (uint32_t seed = 0;; ++seed)
    {
        probe.state = seed;
        if (probe.next() == 32767u)
        {
            probe.state = seed;
            EXPECT_EQ(probe.next_float(2.0f, 4.0f), 4.0f);
            break;
        }
    }
}

TEST(random, shared_generator_is_per_thread_and_seeded)
{
    mm_srand(0);
    EXPECT_EQ(mm_rand(), 38);
    EXPECT_EQ(mm_rand(), 7719);

    // Another thread starts from the default seed 1, whatever this thread did.
    int32_t other_first = -1;
    std::thread([&] { other_first = mm_rand(); }).join();
    mm_random expected{1};
    EXPECT_EQ(uint32_t(other_first), expected.next());
    EXPECT_EQ(mm_rand(), 21238);
}

TEST(random, c_library_helpers)
{
    mm_srand(7);
    for (int i = 0; i < 1000; ++i)
    {
        uint32_t v = math_random_int(3, 6);
        EXPECT_GE(v, 3u);
        EXPECT_LT(v, 6u);
        float f = math_random_float(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range must not divide by zero.
    EXPECT_EQ(math_random_int(9, 9), 9u);
    EXPECT_EQ(math_random_int(9, 4), 9u);
}

TEST(ticket_lock, serves_waiters_in_ticket_order)
{
    mm_ticket_lock lock;
    lock.acquire();

    std::mutex order_mutex;
    std::vector<int> order;
    std::vector<std::thread> threads;
    // Each thread starts only after the previous one holds its ticket, so the ticket order
    // is A, B, C, ... while the lock is held.
    for (int id = 0; id < 6; ++id)
    {
        threads.emplace_back([&, id] {
            lock.acquire();
            {
                std::lock_guard<std::mutex> g(order_mutex);
                order.push_back(id);
            }
            lock.release();
        });
        while (lock.tickets_out() != id + 2)
            std::this_thread::yield();
    }
    lock.release();
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ticket_lock, releasing_thread_cannot_overtake_waiters)
{
    mm_ticket_lock lock;
    std::vector<int> order;
    lock.acquire();
    std::thread waiter([&] {
        lock.acquire();
        order.push_back(1);
        lock.release();
    });
    while (lock.tickets_out() != 2)
        std::this_thread::yield();
    lock.release();
    lock.acquire();  // must queue behind the waiter's earlier ticket
    order.push_back(0);
    lock.release();
    waiter.join();
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
}

TEST(ticket_lock, guard_releases_once)
{
    mm_ticket_lock lock;
    {
        mm_ticket_lock_guard guard(&lock);
        guard.release();
        guard.release();
        // The lock is free again: a second guard gets it at once.
        mm_ticket_lock_guard second(&lock);
    }
    // Both guards are gone; the lock is free, so this does not wait.
    EXPECT_TRUE(lock.acquire());
    lock.release();
}

TEST(core_services, mutex_lock_and_bit_mask)
{
    std::mutex m;
    {
        auto held = lock_mutex_unique(m);
        EXPECT_TRUE(held.owns_lock());
        EXPECT_FALSE(m.try_lock());
    }
    EXPECT_TRUE(m.try_lock());
    m.unlock();

    mm_bit_mask mask(0x7f);
    EXPECT_EQ(mask.value, 0x7fu);
    EXPECT_EQ(mask, mm_bit_mask(0x7f));
}
