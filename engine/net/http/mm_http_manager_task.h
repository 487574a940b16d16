#pragma once

#include "engine/net/http/mm_http_deadline.h"
#include "engine/net/http/mm_http_manager_task_base.h"

#include <atomic>
#include <cstdint>

// A GET of `url` from `host`:`port` that ends within `timeout_ms` whatever the server does.
// Requests come from scripts: a host or path holding a control byte is refused without
// connecting (it could add header lines), so is a path longer than path_limit, and a reply
// longer than reply_limit is cut off.
// An owner that must not wait for the exchange cancels it.
class mm_http_manager_task : public mm_http_manager_task_base
{
public:
    static constexpr uint32_t reply_limit = 16u << 20;
    static constexpr uint32_t path_limit = 8u << 10;

    // Failure texts of this task's own; the HTTP client's texts are passed on as they are.
    static constexpr const char* text_timeout = "timeout";
    static constexpr const char* text_invalid_host = "invalid host";
    static constexpr const char* text_invalid_path = "invalid path";
    static constexpr const char* text_invalid_port = "invalid port";
    static constexpr const char* text_reply_too_large = "reply too large";
    static constexpr const char* text_cancelled = "cancelled";

    mm_http_manager_task() = default;
    ~mm_http_manager_task() override;

    // Called once, before the task is queued.
    void set_request(const mm_string& request_host, const mm_string& request_url, int32_t request_timeout_ms,
                     int32_t request_port);

    void execute() override;

    // From any thread, and returns at once: a request not begun yet fails without
    // connecting; a running one has its socket shut within one watch interval (or, while it
    // connects, once the connection is made or given up) and drops what it received. Either
    // way the reply is text_cancelled with status 2. A cancelled task stays cancelled.
    void cancel();

private:
    void fail(const char* text);

    std::atomic<bool> m_cancelled{false};
};
