#pragma once

#include "engine/net/http/mm_http_manager_task_base.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class mm_task_worker;

// The application's HTTP requests, started one at a time at most every two seconds so that
// scripts cannot flood a server; finished requests are dropped. Main thread only.
class mm_http_manager
{
public:
    static constexpr uint32_t start_interval_ms = 2000;
    static constexpr uint32_t window_ms = 60000;

    using clock_t = uint32_t (*)();

    // Waiting to start, oldest first; owned.
    mm_queue_owned<mm_http_manager_task_base> pending;
    // Handed to the worker, in start order; owned.
    mm_queue_owned<mm_http_manager_task_base> running;
    // Clock values: the last start, and the start of the current minute-long window.
    uint32_t last_start_ms = 0;
    uint32_t window_start_ms = 0;

    // `clock` gives milliseconds (wrapping); the real clock when null.
    explicit mm_http_manager(clock_t clock = nullptr);
    // Lets running tasks finish before they go.
    ~mm_http_manager();
    mm_http_manager(const mm_http_manager&) = delete;
    mm_http_manager& operator=(const mm_http_manager&) = delete;

    // One pacing step: starts the oldest pending task on `worker` when more than
    // start_interval_ms passed since the last start, then deletes every finished task.
    void update(mm_task_worker& worker);

private:
    clock_t m_clock;
};
