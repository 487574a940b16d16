#include "engine/templates/mm_task_worker.h"

mm_task_worker::mm_task_worker()
{
    thread = std::thread(&mm_task_worker::run, this);
}

mm_task_worker::~mm_task_worker()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
        signal.condition.notify_all();
    }
    // The running task ends first; the queued ones are not started.
    thread.join();

    std::lock_guard<std::mutex> lock(mutex);
    while (!queue.empty())
        queue.pop_front()->finish_by_worker(mm_thread_task::state_cancelled);
}

void mm_task_worker::enqueue(mm_thread_task* task)
{
    if (task == nullptr)
        return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(task);
        task->enter_queue();
        // Only a sleeping worker needs the call, and only once: until it takes the lock
        // again it finds every task queued meanwhile.
        wake = sleeping;
        sleeping = false;
    }
    // Woken after the lock is released, so that the worker does not wake only to wait
    // for the lock this thread still holds.
    if (wake)
        signal.condition.notify_one();
}

void mm_task_worker::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        while (!quit && queue.empty())
        {
            sleeping = true;
            signal.condition.wait(lock);
        }
        sleeping = false;
        if (quit)
            return;
        mm_thread_task* task = queue.pop_front();
        lock.unlock();

        task->execute();
        task->finish_by_worker(mm_thread_task::state_done);
        lock.lock();
    }
}
