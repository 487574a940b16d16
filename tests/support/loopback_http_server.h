#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A TCP server on 127.0.0.1 at a free port, for tests of HTTP clients. It accepts one
// connection at a time, reads the request head (up to the blank line) and hands the socket
// to the test's answer, which reads the body and writes what the case needs through the
// helpers below. The connection is closed when the answer returns. Every wait ends once the
// server stops.
class test_loopback_http_server
{
public:
    using answer_t = std::function<void(test_loopback_http_server& server, int socket)>;

    explicit test_loopback_http_server(answer_t answer);
    ~test_loopback_http_server();
    test_loopback_http_server(const test_loopback_http_server&) = delete;
    test_loopback_http_server& operator=(const test_loopback_http_server&) = delete;

    int port() const { return m_port; }
    uint32_t connections() const { return m_connections.load(); }
    // The request heads read so far, in arrival order.
    std::vector<std::string> requests();

    // From an answer: the body of its request, as long as the head's Content-Length says
    // (none: empty); false when that is over `limit` or the body does not arrive whole.
    bool read_body(int socket, std::string& body, size_t limit = 1u << 20);
    // Writes all bytes; false once the peer is gone or the server stops.
    bool send_all(int socket, const std::string& bytes);
    // Sleeps up to `ms`; false when the server stopped meanwhile.
    bool pause(uint32_t ms);
    // Holds the connection open without answering until the server stops.
    void stay_silent();
    bool stopping() const { return m_stop.load(); }

private:
    void run();
    bool read_head(int socket, std::string& head);

    answer_t m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<uint32_t> m_connections{0};
    std::mutex m_mutex;
    std::vector<std::string> m_requests; // guarded by m_mutex
    // The connection being answered: its head and what arrived after it (server thread).
    std::string m_head;
    std::string m_after_head;
    std::thread m_thread;
};

// A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
int test_closed_loopback_port();

// A listener on 127.0.0.1 that never answers: the system completes connections into its
// backlog, and nothing accepts them while the test runs.
class test_silent_loopback_listener
{
public:
    test_silent_loopback_listener();
    ~test_silent_loopback_listener();
    test_silent_loopback_listener(const test_silent_loopback_listener&) = delete;
    test_silent_loopback_listener& operator=(const test_silent_loopback_listener&) = delete;

    int port() const { return m_port; }
    // Connections made and waiting to be accepted.
    uint32_t waiting_connections() const;
    // Waits up to `wait_ms` until at least `count` connections wait.
    bool wait_for_connections(uint32_t count, int wait_ms) const;
    // Accepts up to `count` waiting connections and reads each to its end, within `wait_ms`
    // in all; how many of them the client had shut.
    uint32_t count_shut_by_clients(uint32_t count, int wait_ms);

private:
    int m_listener = -1;
    int m_port = 0;
};
