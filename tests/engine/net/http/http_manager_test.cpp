/*
 * Drives the manager with a clock the test sets by hand, so intervals of seconds and a clock wrap
 * are checked without waiting. The clock must be set before a manager is built, since the first
 * interval counts from construction. Later update calls start pending tasks, drop finished ones
 * and move the window.
 */
#include "engine/net/http/mm_http_manager.h"
#include "engine/templates/mm_task_worker.h"

#include <gtest/gtest.h>

namespace
{

// Global because the manager takes a plain function pointer, which cannot carry state. It keeps
// its value between tests, so each one sets it first.
uint32_t clock_now = 0;
uint32_t test_clock()
{
    return clock_now;
}

struct http_manager_test : ::testing::Test
{
    mm_task_worker worker;

    void queue(mm_http_manager& manager, int count)
    {
        for (int i = 0; i < count; ++i)
            manager.pending.push_back_owned(new mm_http_manager_task_base);
    }
};

TEST_F(http_manager_test, starts_one_task_more_than_two_seconds_after_the_last_start)
{
    clock_now = 5000;
    mm_http_manager manager(&test_clock);
    queue(manager, 1);
    clock_now = 7000;
    manager.update(worker);
    EXPECT_EQ(manager.pending.size(), 1u) << "2000 ms after construction is not yet more than 2000";
    clock_now = 7001;
    manager.update(worker);
    EXPECT_EQ(manager.pending.size(), 0u);
    EXPECT_EQ(manager.last_start_ms, 7001u);
}

TEST_F(http_manager_test, drains_a_burst_at_one_task_per_interval_and_reaps_finished_ones_together)
{
    clock_now = 0;
    mm_http_manager manager(&test_clock);
    queue(manager, 3);
    // The 100 s of idle time before the first call buys one start, not several. The next falls at
    // 102001, which is 2001 ms after 100000, and the third at 104002.
    const uint32_t calls[] = {100000, 100500, 102001, 102002, 104002, 104003};
    const uint32_t pending_after[] = {2, 2, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
    {
        clock_now = calls[i];
        manager.update(worker);
        EXPECT_EQ(manager.pending.size(), pending_after[i]) << "call at " << calls[i];
    }

    // Two tasks that finished side by side go in one call.
    mm_http_manager reaper(&test_clock);
    for (int i = 0; i < 2; ++i)
    {
        auto* task = new mm_http_manager_task_base;
        worker.enqueue(task);
        // Must finish before the reaper gets it, so that update finds it done; from the push on,
        // the queue owns it.
        task->wait();
        reaper.running.push_back_owned(task);
    }
    // Never started, so still running as far as the manager can tell.
    reaper.running.push_back_owned(new mm_http_manager_task_base);
    reaper.update(worker);
    EXPECT_EQ(reaper.running.size(), 1u);
}

TEST_F(http_manager_test, the_window_restarts_after_a_minute_with_the_wrapping_clock)
{
    clock_now = 0xFFFFFF00u;
    mm_http_manager manager(&test_clock);
    // 256 ms to the wrap plus 59744 after it make exactly 60000, which does not restart the
    // window; one more does.
    clock_now = 60000 - 0x100;
    manager.update(worker);
    EXPECT_EQ(manager.window_start_ms, 0xFFFFFF00u);
    clock_now += 1;
    manager.update(worker);
    EXPECT_EQ(manager.window_start_ms, clock_now);
}

} // namespace
