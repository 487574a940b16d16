#pragma once

#include "engine/foundation/system/mm_signal.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class mm_task_worker;

// A unit of work that an mm_task_worker runs on its thread, or mm_task_threads on a thread of
// its own. Subclasses add their data and override execute; they report their outcome through
// their own fields.
//
// state: pending (0) from construction and again at each enqueue, done (1) after execute
// returned, cancelled (2) when the worker was destroyed before running it. It may be
// polled without the lock. A task may be enqueued again once it has finished.
//
// Lifetime: while a task is queued or running the worker uses it, so it must stay whole
// until then. Owners that delete a task which may still be queued call wait_until_idle()
// first, before any destructor runs: a derived destructor that ran while execute was still
// working would pull its members from under it. The base destructor waits as well, which
// covers tasks whose execute uses nothing of the derived part.
class mm_thread_task
{
public:
    static constexpr int32_t state_pending = 0;
    static constexpr int32_t state_done = 1;
    static constexpr int32_t state_cancelled = 2;

    mm_thread_task() = default;
    virtual ~mm_thread_task();
    mm_thread_task(const mm_thread_task&) = delete;
    mm_thread_task& operator=(const mm_thread_task&) = delete;

    virtual void execute() {}

    int32_t get_state() const { return state.load(); }
    // Stores the state and wakes every waiter.
    void set_state(int32_t new_state);
    // Blocks until the state is done or cancelled. A task that was never enqueued would
    // block for ever, so callers only wait on enqueued tasks.
    void wait();
    // Blocks until no worker holds the task any more (it has run or been cancelled).
    void wait_until_idle();

private:
    friend class mm_task_worker;
    friend class mm_task_threads;

    // The worker changes the queued count and the state together under the task's mutex,
    // so a waiter that sees the task idle may destroy it at once: finish_by_worker is the
    // worker's last touch of the task.
    void enter_queue();
    void finish_by_worker(int32_t final_state);

    std::atomic<int32_t> state{state_pending};
    std::mutex mutex;
    mm_signal signal;
    // How many times the task sits in a worker queue or runs; counted rather than flagged
    // so that a task enqueued twice stays alive until both entries are done.
    uint32_t queued = 0;
};
