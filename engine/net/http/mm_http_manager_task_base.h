#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_thread_task.h"

#include <cstdint>

// One script HTTP request as a unit of background work: the requester fills it, hands it
// to the HTTP manager's worker and polls get_status. This base answers "done" with an empty
// reply; mm_http_manager_task performs the real exchange.
class mm_http_manager_task_base : public mm_thread_task
{
public:
    static constexpr int32_t status_running = 0;
    static constexpr int32_t status_done = 1;
    static constexpr int32_t status_failed = 2;

    mm_string host;
    // Path and query, sent as they are in the request line.
    mm_string url;
    int32_t port = 80;
    // Allowed for the whole request.
    int32_t timeout_ms = 10000;
    // Written by the worker only; read it through get_status.
    int32_t status = status_running;
    // The body in arrival order, or the failure text once the status is 2. Read it only
    // after get_status answered non-zero.
    mm_string reply;

    mm_http_manager_task_base() = default;
    // Waits until no worker holds the task before the texts go: execute writes the reply.
    ~mm_http_manager_task_base() override;

    void execute() override;

    // The status once the worker has run the task, else 0.
    int32_t get_status() const;
};
