#pragma once

#include "engine/foundation/system/mm_signal.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_thread_task.h"

#include <mutex>
#include <thread>

// A thread that runs tasks one at a time in enqueue order; its thread lives from
// construction to destruction. Destroying the worker lets the running task finish and
// marks the tasks still queued cancelled without running them. Tasks are not owned.
//
// Lock order: the worker's mutex before a task's. The worker never holds its mutex while a
// task runs, so a task may enqueue further tasks, on this worker too.
class mm_task_worker
{
public:
    mm_task_worker();
    ~mm_task_worker();
    mm_task_worker(const mm_task_worker&) = delete;
    mm_task_worker& operator=(const mm_task_worker&) = delete;

    // Queues the task and sets it pending. Null is ignored.
    void enqueue(mm_thread_task* task);

private:
    void run();

    std::thread thread;
    mm_queue<mm_thread_task*> queue;   // guarded by mutex
    std::mutex mutex;
    mm_signal signal; // new work and quitting
    bool quit = false; // guarded by mutex
    // The thread waits on the signal and no enqueue has woken it since; guarded by mutex.
    bool sleeping = false;
};
