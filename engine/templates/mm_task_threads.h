#pragma once

#include "engine/templates/mm_thread_task.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Runs each task at once on a thread of its own, for tasks that spend their time waiting (on
// a socket, say) and must not hold each other up, as they would queued on one
// mm_task_worker. At most `max_threads` tasks run at a time.
//
// Tasks are not owned, except those handed over with release(): an owner that must not wait
// for a task still running gives it up there, and the task is deleted once its thread is
// done. Threads whose task has finished are joined at the next start or release; the
// destructor waits for every thread. The task protocol is mm_task_worker's: pending while
// the task runs, done after.
class mm_task_threads
{
public:
    explicit mm_task_threads(uint32_t max_threads);
    ~mm_task_threads();
    mm_task_threads(const mm_task_threads&) = delete;
    mm_task_threads& operator=(const mm_task_threads&) = delete;

    // Runs the task on a new thread and sets it pending. False when max_threads tasks run
    // already or no thread could be made; the task is then not started, and if it was set
    // pending it reads as cancelled. Null is refused.
    bool start(mm_thread_task* task);
    // Takes a task over: deleted when its thread is done, or here (once no thread holds it)
    // when it is not running.
    void release(mm_thread_task* task);
    // Tasks whose execute has not returned yet.
    uint32_t running() const;

private:
    struct runner;
    void run(runner& r);
    // Joins the threads whose task has finished; called without the lock.
    void join_finished();

    const uint32_t max_threads_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<runner>> runners_; // guarded by mutex_
};
