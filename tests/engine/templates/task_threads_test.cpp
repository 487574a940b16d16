#include "engine/templates/mm_task_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Waits for its gate; notes its deletion in a flag that outlives it.
class gated_task : public mm_thread_task
{
public:
    explicit gated_task(std::atomic<bool>* deleted = nullptr) : deleted(deleted) {}
    ~gated_task() override
    {
        wait_until_idle();
        if (deleted != nullptr)
            *deleted = true;
    }

    std::atomic<bool> started{false};
    std::atomic<bool> open{false};
    std::atomic<bool>* deleted;

    void execute() override
    {
        started = true;
        while (!open.load())
            std::this_thread::sleep_for(1ms);
    }
};

// Bounded, so that a fault fails the test instead of hanging it.
bool wait_for(const std::atomic<bool>& flag)
{
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!flag.load() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(1ms);
    return flag.load();
}

} // namespace

TEST(task_threads, tasks_run_side_by_side_up_to_the_cap)
{
    mm_task_threads threads(2);
    gated_task a, b, c;
    ASSERT_TRUE(threads.start(&a));
    ASSERT_TRUE(threads.start(&b));
    // Both run at once: neither waits for the other to end.
    EXPECT_TRUE(wait_for(a.started));
    EXPECT_TRUE(wait_for(b.started));
    EXPECT_EQ(a.get_state(), mm_thread_task::state_pending);
    EXPECT_EQ(threads.running(), 2u);
    EXPECT_FALSE(threads.start(&c));
    EXPECT_FALSE(threads.start(nullptr));

    a.open = true;
    a.wait();
    EXPECT_EQ(a.get_state(), mm_thread_task::state_done);
    // The cap counts running tasks only.
    EXPECT_TRUE(threads.start(&c));
    c.open = true;
    b.open = true;
    c.wait();
    b.wait();
    EXPECT_EQ(threads.running(), 0u);
}

TEST(task_threads, a_released_task_is_deleted_when_its_thread_is_done_and_never_waited_for)
{
    std::atomic<bool> running_deleted{false};
    std::atomic<bool> finished_deleted{false};
    std::atomic<bool> left_deleted{false};
    std::thread opener;
    {
        mm_task_threads threads(4);
        auto* running = new gated_task(&running_deleted);
        ASSERT_TRUE(threads.start(running));
        ASSERT_TRUE(wait_for(running->started));
        std::atomic<bool>& gate = running->open;
        threads.release(running);
        EXPECT_FALSE(running_deleted.load());
        gate = true;
        EXPECT_TRUE(wait_for(running_deleted));

        // One that finished before it was given up goes at once.
        auto* finished = new gated_task(&finished_deleted);
        finished->open = true;
        ASSERT_TRUE(threads.start(finished));
        finished->wait();
        threads.release(finished);
        EXPECT_TRUE(finished_deleted.load());

        // A released task still running when the threads go is waited for and deleted.
        auto* left = new gated_task(&left_deleted);
        ASSERT_TRUE(threads.start(left));
        ASSERT_TRUE(wait_for(left->started));
        std::atomic<bool>& left_gate = left->open;
        threads.release(left);
        opener = std::thread([&left_gate] {
            std::this_thread::sleep_for(20ms);
            left_gate = true;
        });
    }
    EXPECT_TRUE(left_deleted.load());
    opener.join();
}
