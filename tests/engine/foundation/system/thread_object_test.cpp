/*
 * Runs small subclasses of the thread object and checks that start runs the hooks on a new thread,
 * that stop waits for it to finish, and that a second start without a stop ends the process. While
 * the thread runs, the tests look only at the atomic tick count; they read the plain log after
 * stop.
 */
#include "engine/foundation/system/mm_thread_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{
// Records its hooks in order ('s' start, 't' tick, 'p' stop); the log is written on the
// object's thread only and read after stop has joined it.
class recording_thread : public mm_thread_object
{
public:
    explicit recording_thread(std::chrono::milliseconds tick_time) : tick_time(tick_time) {}

    std::string log;
    std::thread::id hook_thread;
    std::atomic<int> ticks{0};

protected:
    void on_start() override
    {
        hook_thread = std::this_thread::get_id();
        log += 's';
    }
    void tick() override
    {
        log += 't';
        std::this_thread::sleep_for(tick_time);
        // Counted after the log write and the sleep, so a waiter that sees n knows that n ticks
        // have done their work.
        ++ticks;
    }
    void on_stop() override
    {
        // A stop hook run on another thread leaves out the 'p', and the log check then fails.
        if (hook_thread == std::this_thread::get_id())
            log += 'p';
    }

private:
    std::chrono::milliseconds tick_time;
};

class idle_thread : public mm_thread_object
{
};

void wait_for_ticks(const recording_thread& t, int n)
{
    while (t.ticks.load() < n)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool is_start_ticks_stop(const std::string& log)
{
    // From index 1 on, the first byte that is not 't' must be the last one: "sttp" passes, while
    // "sp" has no tick and is too short.
    return log.size() >= 3 && log.front() == 's' && log.back() == 'p' &&
           log.find_first_not_of('t', 1) == log.size() - 1;
}
} // namespace

TEST(thread_object, runs_start_then_ticks_then_stop_on_its_own_thread_and_restarts)
{
    recording_thread t(std::chrono::milliseconds(1));
    EXPECT_FALSE(t.running);
    for (int round = 0; round < 2; ++round)
    {
        // No thread runs at this point, so the plain log can be cleared without a lock.
        t.log.clear();
        t.ticks = 0;
        t.start();
        EXPECT_TRUE(t.running);
        wait_for_ticks(t, 3);
        t.stop();
        EXPECT_FALSE(t.running);
        EXPECT_TRUE(is_start_ticks_stop(t.log)) << t.log;
        EXPECT_NE(t.hook_thread, std::this_thread::get_id());
    }
}

TEST(thread_object, stop_waits_only_for_the_tick_in_progress)
{
    recording_thread t(std::chrono::milliseconds(40));
    t.start();
    wait_for_ticks(t, 1);
    auto before = std::chrono::steady_clock::now();
    t.stop();
    auto waited = std::chrono::steady_clock::now() - before;
    // One tick is 40 ms; a hundred would mean the stop request went unseen between ticks
    // (a bound far above what a loaded machine needs).
    EXPECT_LT(waited, std::chrono::milliseconds(4000));
    EXPECT_TRUE(is_start_ticks_stop(t.log)) << t.log;
    int ticks_at_stop = t.ticks.load();
    // Less the 's' and the 'p', the log holds one 't' per tick, so a tick that began was also
    // counted before the stop.
    EXPECT_EQ(int(t.log.size()) - 2, ticks_at_stop);
}

TEST(thread_object, default_tick_idles_and_stops_and_stop_without_start_is_harmless)
{
    idle_thread t;
    t.stop();
    EXPECT_FALSE(t.running);
    t.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    t.stop();
    EXPECT_FALSE(t.running);
}

TEST(thread_object_death, starting_twice_ends_the_process)
{
    // This style runs the death statement in a freshly executed copy of the test binary, which
    // suits code that starts threads better than a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            idle_thread t;
            t.start();
            t.start();
        },
        "started twice");
}
