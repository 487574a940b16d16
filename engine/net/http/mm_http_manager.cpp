/*
 * Paces HTTP requests by moving them from a waiting list to a running list and handing each to a
 * worker thread. Each update starts at most one request, then removes those that report a non-zero
 * status. The manager owns a task in either list, so the worker only borrows it.
 */
#include "engine/net/http/mm_http_manager.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/templates/mm_task_worker.h"

mm_http_manager::mm_http_manager(clock_t clock)
    : m_clock(clock != nullptr ? clock : &get_time_ms)
{
    last_start_ms = m_clock();
    window_start_ms = last_start_ms;
}

mm_http_manager::~mm_http_manager()
{
    // A running task's derived part must outlive its execute.
    for (mm_http_manager_task_base* task : running)
        task->wait_until_idle();
}

void mm_http_manager::update(mm_task_worker& worker)
{
    const uint32_t now = m_clock();
    if (now - window_start_ms > window_ms)
        window_start_ms = now;
    // Unsigned subtraction stays right when the millisecond clock wraps: a start at 4294967000 and
    // a now of 2000 give 2296, which is over 2000, so the next task may start.
    if (!pending.empty() && now - last_start_ms > start_interval_ms)
    {
        mm_http_manager_task_base* task = pending.take_at(0);
        running.push_back_owned(task);
        worker.enqueue(task);
        last_start_ms = now;
    }
    for (uint32_t i = 0; i < running.size();)
    {
        // Removal shifts the next task into slot i, so i advances only when nothing was removed.
        if (running.get(i)->get_status() != 0)
            running.remove_at(i);
        else
            ++i;
    }
}
