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
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(task);
    task->enter_queue();
    signal.condition.notify_all();
}

void mm_task_worker::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        signal.condition.wait(lock, [this] { return quit || !queue.empty(); });
        if (quit)
            return;
        mm_thread_task* task = queue.pop_front();
        lock.unlock();

        task->execute();
        task->finish_by_worker(mm_thread_task::state_done);
        lock.lock();
    }
}
