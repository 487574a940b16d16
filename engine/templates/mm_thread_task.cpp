#include "engine/templates/mm_thread_task.h"

mm_thread_task::~mm_thread_task()
{
    wait_until_idle();
}

void mm_thread_task::set_state(int32_t new_state)
{
    std::lock_guard<std::mutex> lock(mutex);
    state.exchange(new_state);
    signal.condition.notify_all();
}

void mm_thread_task::wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    signal.condition.wait(lock, [this] { return state.load() != state_pending; });
}

void mm_thread_task::wait_until_idle()
{
    std::unique_lock<std::mutex> lock(mutex);
    signal.condition.wait(lock, [this] { return queued == 0; });
}

void mm_thread_task::enter_queue()
{
    std::lock_guard<std::mutex> lock(mutex);
    ++queued;
    state.exchange(state_pending);
    signal.condition.notify_all();
}

void mm_thread_task::finish_by_worker(int32_t final_state)
{
    // Notified while the lock is held: once it is released a waiter may destroy the task,
    // the condition included.
    std::lock_guard<std::mutex> lock(mutex);
    --queued;
    state.exchange(final_state);
    signal.condition.notify_all();
}
