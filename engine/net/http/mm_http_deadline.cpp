/*
 * Bounds an HTTP call in time from a second thread, which looks at the clock at short intervals
 * and stops the client once the limit has passed.
 */
#include "engine/net/http/mm_http_deadline.h"

#include "engine/foundation/system/mm_clock.h"

#include <httplib.h>

bool http_deadline_passed(uint32_t start, uint32_t now, int32_t timeout_ms)
{
    uint32_t allowed = timeout_ms > 0 ? uint32_t(timeout_ms) : 0u;
    // Unsigned subtraction survives the wrap: start 4294967290 and now 10 give 16 ms.
    return now - start > allowed;
}

std::chrono::milliseconds http_deadline_socket_wait(uint32_t start, int32_t timeout_ms)
{
    const uint32_t allowed = timeout_ms > 0 ? uint32_t(timeout_ms) : 0u;
    const uint32_t elapsed = get_time_ms() - start;
    const uint32_t remaining = elapsed < allowed ? allowed - elapsed : 0u;
    // With a timeout of 10000 and 3000 elapsed this is 7010 ms; past the deadline it is still 10.
    return std::chrono::milliseconds(uint64_t(remaining) + http_deadline_interval_ms);
}

mm_http_deadline_watch::mm_http_deadline_watch(httplib::Client& client, uint32_t start, int32_t timeout_ms,
                                               const std::atomic<bool>* cancelled)
    : m_thread([this, &client, start, timeout_ms, cancelled] { watch(client, start, timeout_ms, cancelled); })
{
}

mm_http_deadline_watch::~mm_http_deadline_watch()
{
    finish();
}

bool mm_http_deadline_watch::finish()
{
    {
        // Set under the lock, so the notification cannot fall between the watcher's test and its
        // wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
    }
    m_condition.notify_all();
    // False on a second call, so the destructor may follow an explicit finish.
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passed;
}

void mm_http_deadline_watch::watch(httplib::Client& client, uint32_t start, int32_t timeout_ms,
                                   const std::atomic<bool>* cancelled)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_finished)
    {
        if (http_deadline_passed(start, get_time_ms(), timeout_ms))
        {
            m_passed = true;
            client.stop();
        }
        else if (cancelled != nullptr && cancelled->load())
            client.stop();
        // Releases the mutex while waiting, which lets finish in. An early wake merely brings the
        // next look forward.
        m_condition.wait_for(lock, std::chrono::milliseconds(http_deadline_interval_ms));
    }
}
