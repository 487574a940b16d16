#include "engine/templates/mm_task_worker.h"
#include "engine/templates/mm_thread_task_set_priority.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// Appends its number to a shared log and notes any overlap with another task.
class numbered_task : public mm_thread_task
{
public:
    numbered_task(int number, std::vector<int>& log, std::atomic<int>& active,
                  std::atomic<bool>& overlapped)
        : number(number), log(log), active(active), overlapped(overlapped)
    {
    }

    void execute() override
    {
        if (active.fetch_add(1) != 0)
            overlapped = true;
        log.push_back(number);
        active.fetch_sub(1);
    }

private:
    int number;
    std::vector<int>& log;
    std::atomic<int>& active;
    std::atomic<bool>& overlapped;
};

// Runs until released; counts how often it ran.
class released_task : public mm_thread_task
{
public:
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};

    void execute() override
    {
        started = true;
        while (!release.load())
            std::this_thread::sleep_for(1ms);
        ++runs;
    }
};

class counting_task : public mm_thread_task
{
public:
    std::atomic<int> runs{0};
    void execute() override { ++runs; }
};

void wait_until(const std::atomic<bool>& flag)
{
    while (!flag.load())
        std::this_thread::sleep_for(1ms);
}

class nice_probe : public mm_thread_task
{
public:
    int nice = 0;
    void execute() override { nice = getpriority(PRIO_PROCESS, id_t(gettid())); }
};
} // namespace

TEST(task_worker, runs_tasks_one_at_a_time_in_enqueue_order)
{
    std::vector<int> log;
    std::atomic<int> active{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::unique_ptr<numbered_task>> tasks;
    mm_task_worker worker;
    for (int i = 0; i < 1000; ++i)
    {
        tasks.push_back(std::make_unique<numbered_task>(i, log, active, overlapped));
        EXPECT_EQ(tasks.back()->get_state(), mm_thread_task::state_pending);
        worker.enqueue(tasks.back().get());
    }
    for (auto& task : tasks)
    {
        task->wait();
        EXPECT_EQ(task->get_state(), mm_thread_task::state_done);
    }
    ASSERT_EQ(log.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(log[i], i);
    EXPECT_FALSE(overlapped.load());

    // A finished task may go again: pending at enqueue, done after its second run.
    worker.enqueue(tasks[7].get());
    tasks[7]->wait();
    EXPECT_EQ(log.back(), 7);
    EXPECT_EQ(tasks[7]->get_state(), mm_thread_task::state_done);
}

TEST(task_worker, destroying_it_finishes_the_running_task_and_cancels_the_queued_ones)
{
    released_task running;
    counting_task queued_1;
    counting_task queued_2;
    auto* worker = new mm_task_worker;
    worker->enqueue(&running);
    wait_until(running.started);
    worker->enqueue(&queued_1);
    worker->enqueue(&queued_2);

    std::atomic<bool> destroying{false};
    std::thread destroyer([&] {
        destroying = true;
        delete worker;
    });
    // The destructor asks the worker to quit before it joins; give it ample time to get
    // there before the running task ends, or the worker would go on to the next task.
    wait_until(destroying);
    std::this_thread::sleep_for(100ms);
    running.release = true;
    destroyer.join();

    EXPECT_EQ(running.get_state(), mm_thread_task::state_done);
    EXPECT_EQ(queued_1.get_state(), mm_thread_task::state_cancelled);
    EXPECT_EQ(queued_2.get_state(), mm_thread_task::state_cancelled);
    EXPECT_EQ(running.runs.load(), 1);
    EXPECT_EQ(queued_1.runs.load(), 0);
    EXPECT_EQ(queued_2.runs.load(), 0);
    queued_1.wait(); // a cancelled task counts as finished
}

TEST(task_worker, deleting_a_queued_task_waits_until_it_has_run)
{
    released_task blocker;
    mm_task_worker worker;
    worker.enqueue(&blocker);
    wait_until(blocker.started);

    // A task without data of its own: the base destructor's wait is all it needs.
    auto* plain = new mm_thread_task;
    worker.enqueue(plain);
    // A task with data: its owner waits before deleting.
    auto* counted = new counting_task;
    worker.enqueue(counted);

    std::atomic<bool> plain_deleted{false};
    std::atomic<int> counted_runs_at_delete{-1};
    std::thread deleter([&] {
        delete plain;
        plain_deleted = true;
        counted->wait_until_idle();
        counted_runs_at_delete = counted->runs.load();
        delete counted;
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(plain_deleted.load());
    blocker.release = true;
    deleter.join();
    EXPECT_TRUE(plain_deleted.load());
    EXPECT_EQ(counted_runs_at_delete.load(), 1);
}

TEST(task_worker, tasks_may_enqueue_more_work_on_their_own_worker)
{
    struct chaining_task : mm_thread_task
    {
        mm_task_worker* worker = nullptr;
        counting_task next;
        void execute() override { worker->enqueue(&next); }
    };
    mm_task_worker worker;
    chaining_task first;
    first.worker = &worker;
    worker.enqueue(&first);
    first.wait();
    first.next.wait();
    EXPECT_EQ(first.next.runs.load(), 1);
    worker.enqueue(nullptr); // ignored
}

TEST(task_worker, priority_task_raises_its_worker_for_later_tasks)
{
    mm_task_worker worker;
    mm_thread_task_set_priority raise;
    nice_probe probe;
    worker.enqueue(&raise);
    worker.enqueue(&probe);
    probe.wait();
    EXPECT_EQ(raise.get_state(), mm_thread_task::state_done);
    // Whether the system grants a raise depends on the process's rights: ask it on a
    // scratch thread. Without the right the worker keeps its priority.
    int own = getpriority(PRIO_PROCESS, id_t(gettid()));
    bool may_raise = false;
    std::thread([&] {
        may_raise = own > -20 && setpriority(PRIO_PROCESS, id_t(gettid()), own - 1) == 0;
    }).join();
    if (may_raise)
        EXPECT_LT(probe.nice, own);
    else
        EXPECT_EQ(probe.nice, own);
}

// The worker is woken only when it sleeps, so a task enqueued while it is about to sleep,
// just woken, or running another must still be run: several threads enqueue in bursts with
// pauses that let it fall asleep between them. A lost wake-up leaves a wait hanging.
TEST(task_worker, runs_every_task_enqueued_from_several_threads_while_it_sleeps_or_runs)
{
    constexpr int producers = 3;
    constexpr int per_producer = 300;
    mm_task_worker worker;
    std::vector<std::unique_ptr<counting_task>> tasks;
    for (int i = 0; i < producers * per_producer; ++i)
        tasks.push_back(std::make_unique<counting_task>());
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&, p] {
            for (int i = 0; i < per_producer; ++i)
            {
                worker.enqueue(tasks[size_t(p * per_producer + i)].get());
                if (i % (7 + p) == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(50 * (p + 1)));
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (const auto& task : tasks)
    {
        task->wait();
        EXPECT_EQ(task->runs.load(), 1);
        EXPECT_EQ(task->get_state(), mm_thread_task::state_done);
    }
}
