#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/http/mm_http_manager_task.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class mm_task_threads;

// The one loop of the scripts' GET requests, the vehicle scripts' and the addon scripts'
// alike: each owner keeps its waiting and running lists and the threads its requests run
// on, and once a tick starts the next request, then answers the finished ones.

// The oldest waiting request moves to the running list while fewer than `max_running` run.
// With a `refusal` it fails at once with that text, without connecting; otherwise it starts
// on `threads`, or fails with `start_failure` when no thread takes it. True when a request
// left the waiting list.
bool http_requests_start_next(mm_queue_owned<mm_http_manager_task>& pending,
                              mm_queue_owned<mm_http_manager_task>& running, uint32_t max_running,
                              mm_task_threads& threads, const char* refusal, const char* start_failure);

// Every finished request, in the running list's order, leaves the list (deleted) before
// `on_reply(port, request, reply)` hears of it, so that a reply handler may ask again.
template <class on_reply_t>
void http_requests_answer_finished(mm_queue_owned<mm_http_manager_task>& running, on_reply_t&& on_reply)
{
    for (uint32_t i = 0; i < running.size();)
    {
        mm_http_manager_task* task = running.get(i);
        if (task->get_status() == mm_http_manager_task::status_running)
        {
            ++i;
            continue;
        }
        const mm_string request = task->url;
        const mm_string reply = task->reply;
        const uint32_t port = uint32_t(task->port);
        running.remove_at(i);
        on_reply(port, request, reply);
    }
}

// The waiting requests are deleted and the running ones cancelled; their threads free them
// once done. Returns at once, and no reply of them is ever answered.
void http_requests_drop(mm_queue_owned<mm_http_manager_task>& pending, mm_queue_owned<mm_http_manager_task>& running,
                        mm_task_threads& threads);
