#include "engine/templates/mm_task_threads.h"

#include <system_error>
#include <thread>

struct mm_task_threads::runner
{
    mm_thread_task* task = nullptr;
    // Set under the lock once execute has returned: from then on the thread touches the
    // task only to finish it, or to delete it when it was handed over.
    bool finished = false;
    bool owned = false;
    std::thread thread;
};

mm_task_threads::mm_task_threads(uint32_t max_threads)
    : max_threads_(max_threads)
{
}

mm_task_threads::~mm_task_threads()
{
    std::vector<std::unique_ptr<runner>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.swap(runners_);
    }
    for (std::unique_ptr<runner>& r : all)
        r->thread.join();
}

bool mm_task_threads::start(mm_thread_task* task)
{
    if (task == nullptr)
        return false;
    join_finished();
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t busy = 0;
    for (const std::unique_ptr<runner>& r : runners_)
        busy += r->finished ? 0 : 1;
    if (busy >= max_threads_)
        return false;

    auto r = std::make_unique<runner>();
    r->task = task;
    runner& started = *r;
    runners_.push_back(std::move(r));
    task->enter_queue();
    try
    {
        // The thread takes the lock before it looks at its record, which is complete by then.
        started.thread = std::thread([this, &started] { run(started); });
    }
    catch (const std::system_error&)
    {
        runners_.pop_back();
        task->finish_by_worker(mm_thread_task::state_cancelled);
        return false;
    }
    return true;
}

void mm_task_threads::run(runner& r)
{
    mm_thread_task* task = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task = r.task;
    }
    task->execute();
    bool owned = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        r.finished = true;
        owned = r.owned;
    }
    task->finish_by_worker(mm_thread_task::state_done);
    if (owned)
        delete task;
}

void mm_task_threads::release(mm_thread_task* task)
{
    if (task == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::unique_ptr<runner>& r : runners_)
        {
            // A finished record may name an address that a new task now has.
            if (r->task == task && !r->finished)
            {
                r->owned = true;
                return;
            }
        }
    }
    // Not running: its destructor waits for the last touch of a thread that just finished it.
    delete task;
    join_finished();
}

uint32_t mm_task_threads::running() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t busy = 0;
    for (const std::unique_ptr<runner>& r : runners_)
        busy += r->finished ? 0 : 1;
    return busy;
}

void mm_task_threads::join_finished()
{
    std::vector<std::unique_ptr<runner>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (size_t i = 0; i < runners_.size();)
        {
            if (runners_[i]->finished)
            {
                done.push_back(std::move(runners_[i]));
                runners_[i] = std::move(runners_.back());
                runners_.pop_back();
            }
            else
                ++i;
        }
    }
    for (std::unique_ptr<runner>& r : done)
        r->thread.join();
}
