#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace httplib
{
class Client;
}

// Whether a request that began at `start` on the millisecond clock has run longer than
// `timeout_ms` at `now`. The elapsed time is taken modulo 2^32, so the clock's wrap neither
// ends a request early nor lets it run on; a negative timeout counts as 0.
bool http_deadline_passed(uint32_t start, uint32_t now, int32_t timeout_ms);

// How often the deadline is looked at while an HTTP client waits on its socket.
constexpr uint32_t http_deadline_interval_ms = 10;

// The HTTP client blocks inside its reads, and its read timeout restarts with every byte,
// so a server that trickles its answer would hold the caller for ever. This watch looks at
// the deadline every interval and, once it has passed, shuts the client's socket (again on
// each look, in case the socket was not open yet), which ends the blocked call. It does the
// same once `cancelled` (when given) is set: the client's stop waits while the client
// connects, so a thread that cancels a request sets the flag rather than stopping it itself.
class mm_http_deadline_watch
{
public:
    mm_http_deadline_watch(httplib::Client& client, uint32_t start, int32_t timeout_ms,
                           const std::atomic<bool>* cancelled = nullptr);
    ~mm_http_deadline_watch();
    mm_http_deadline_watch(const mm_http_deadline_watch&) = delete;
    mm_http_deadline_watch& operator=(const mm_http_deadline_watch&) = delete;

    // Ends the watch; true when the deadline passed while it ran.
    bool finish();

private:
    void watch(httplib::Client& client, uint32_t start, int32_t timeout_ms, const std::atomic<bool>* cancelled);

    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_finished = false; // guarded by m_mutex
    bool m_passed = false;   // guarded by m_mutex
    std::thread m_thread;    // last: it starts once the fields above exist
};

// The client's socket waits for a request that began at `start`: at most until one watch
// interval past the deadline, so a silent server shows as a timeout rather than as the
// client's read error.
std::chrono::milliseconds http_deadline_socket_wait(uint32_t start, int32_t timeout_ms);
