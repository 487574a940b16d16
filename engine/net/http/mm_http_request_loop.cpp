/*
 * Moves script requests from waiting to running and gives them up when their owner goes. A request
 * that cannot start still passes through the running list with a failed status, so its answer
 * takes the same path as a real one.
 */
#include "engine/net/http/mm_http_request_loop.h"

#include "engine/templates/mm_task_threads.h"

namespace
{
// Answered as a failed exchange is, without a thread.
void fail_unstarted(mm_http_manager_task& task, const char* text)
{
    task.reply.assign_c_string(text);
    task.status = mm_http_manager_task::status_failed;
    // Set last: get_status reads the status only once the state is no longer pending, so the text
    // and the status must already be in place.
    task.set_state(mm_thread_task::state_done);
}
} // namespace

bool http_requests_start_next(mm_queue_owned<mm_http_manager_task>& pending,
                              mm_queue_owned<mm_http_manager_task>& running, uint32_t max_running,
                              mm_task_threads& threads, const char* refusal, const char* start_failure)
{
    // With max_running at 0 nothing ever starts.
    if (pending.empty() || running.size() >= max_running)
        return false;
    mm_http_manager_task* task = pending.take_at(0);
    running.push_back_owned(task);
    if (refusal != nullptr)
        fail_unstarted(*task, refusal);
    else if (!threads.start(task))
        fail_unstarted(*task, start_failure);
    return true;
}

void http_requests_drop(mm_queue_owned<mm_http_manager_task>& pending, mm_queue_owned<mm_http_manager_task>& running,
                        mm_task_threads& threads)
{
    pending.clear();
    while (!running.empty())
    {
        // Taking the task out ends the list's ownership before release hands it to the threads;
        // otherwise both would delete it.
        mm_http_manager_task* task = running.take_at(running.size() - 1);
        task->cancel();
        threads.release(task);
    }
}
