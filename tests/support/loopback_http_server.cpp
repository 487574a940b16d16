/*
 * Serves scripted HTTP answers over loopback TCP from a background thread, and offers listeners
 * that refuse or ignore clients. The constructor binds and listens before it starts the thread,
 * whose loop accepts a connection, reads its head, records it and runs the test's answer to the
 * end before taking the next. The answer calls the body, send and pause helpers on that same
 * thread, so the current head and its surplus bytes need no lock, while the request list shared
 * with the test does. Waits are cut into short steps that recheck the stop flag, which lets the
 * destructor join promptly.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace
{

// Longest single wait in a poll, so a raised stop flag is noticed within about 10 ms even when the
// socket stays idle.
constexpr int poll_step_ms = 10;

// A socket bound to 127.0.0.1 at a free port; -1 on failure.
int bind_loopback(int& port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below then reads back which one it
    // chose.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

test_loopback_http_server::test_loopback_http_server(answer_t answer)
    : m_answer(std::move(answer))
{
    m_listener = bind_loopback(m_port);
    if (m_listener < 0 || listen(m_listener, 4) != 0)
        throw std::runtime_error("the loopback test server cannot listen");
    // Started last: the thread uses the listener at once, and the port is already known when the
    // constructor returns.
    m_thread = std::thread(&test_loopback_http_server::run, this);
}

test_loopback_http_server::~test_loopback_http_server()
{
    // The flag must be raised before the join, or the loop would not end. The listener is closed
    // only after the join, since the thread polls it until then.
    m_stop = true;
    m_thread.join();
    close(m_listener);
}

std::vector<std::string> test_loopback_http_server::requests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void test_loopback_http_server::run()
{
    while (!m_stop)
    {
        pollfd wait{m_listener, POLLIN, 0};
        if (poll(&wait, 1, poll_step_ms) <= 0)
            continue;
        int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        // Counted before the head is read, so a client that connects and leaves early raises this
        // count without adding a request.
        ++m_connections;
        std::string head;
        if (read_head(socket, head))
        {
            // One recv may bring the head and the start of the body together. The head keeps its
            // blank line (the 4 bytes), and the rest is held for read_body.
            const size_t end = head.find("\r\n\r\n") + 4;
            m_head = head.substr(0, end);
            m_after_head = head.substr(end);
            {
                // The lock ends before the answer runs, so the test can read the requests while an
                // answer is still pausing.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(m_head);
            }
            m_answer(*this, socket);
        }
        close(socket);
    }
}

bool test_loopback_http_server::read_head(int socket, std::string& head)
{
    while (head.find("\r\n\r\n") == std::string::npos)
    {
        // The size is checked before each read, so a head without a blank line is given up soon
        // after 64 KiB.
        if (m_stop || head.size() > 65536)
            return false;
        pollfd wait{socket, POLLIN, 0};
        if (poll(&wait, 1, poll_step_ms) <= 0)
            continue;
        char buffer[1024];
        ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        head.append(buffer, size_t(got));
    }
    return true;
}

bool test_loopback_http_server::read_body(int socket, std::string& body, size_t limit)
{
    size_t length = 0;
    std::string lower = m_head;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break keeps a name such as X-Content-Length from matching. Lowering the
    // case keeps offsets equal, so the position also fits m_head, where 17 skips the line break,
    // the name and the colon.
    const size_t at = lower.find("\r\ncontent-length:");
    if (at != std::string::npos)
        length = std::strtoull(m_head.c_str() + at + 17, nullptr, 10);
    if (length > limit)
        return false;
    // With a length of 10 and 4 bytes already here, the loop reads at most 6 more; bytes beyond
    // the length are dropped.
    body = m_after_head.substr(0, length);
    while (body.size() < length)
    {
        if (m_stop)
            return false;
        pollfd wait{socket, POLLIN, 0};
        if (poll(&wait, 1, poll_step_ms) <= 0)
            continue;
        char buffer[4096];
        ssize_t got = recv(socket, buffer, std::min(sizeof buffer, length - body.size()), 0);
        if (got <= 0)
            return false;
        body.append(buffer, size_t(got));
    }
    return true;
}

bool test_loopback_http_server::send_all(int socket, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        if (m_stop)
            return false;
        pollfd wait{socket, POLLOUT, 0};
        if (poll(&wait, 1, poll_step_ms) <= 0)
            continue;
        // No SIGPIPE when the client has gone: the send just fails.
        ssize_t sent = send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        // A send may take only part of the bytes, so the next one continues from here.
        done += size_t(sent);
    }
    return true;
}

bool test_loopback_http_server::pause(uint32_t ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
    {
        if (m_stop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !m_stop;
}

void test_loopback_http_server::stay_silent()
{
    while (pause(poll_step_ms))
    {
    }
}

int test_closed_loopback_port()
{
    int port = 0;
    int fd = bind_loopback(port);
    if (fd < 0)
        throw std::runtime_error("no free loopback port");
    // The port was bound but never listened on, so once it is closed a connection to it is
    // refused.
    close(fd);
    return port;
}

test_silent_loopback_listener::test_silent_loopback_listener()
{
    m_listener = bind_loopback(m_port);
    if (m_listener < 0 || listen(m_listener, 256) != 0)
        throw std::runtime_error("the silent loopback listener cannot listen");
}

test_silent_loopback_listener::~test_silent_loopback_listener()
{
    close(m_listener);
}

uint32_t test_silent_loopback_listener::waiting_connections() const
{
    // For a listening socket the system reports its accept queue's length here.
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(m_listener, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return 0;
    return info.tcpi_unacked;
}

bool test_silent_loopback_listener::wait_for_connections(uint32_t count, int wait_ms) const
{
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    while (waiting_connections() < count && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return waiting_connections() >= count;
}

uint32_t test_silent_loopback_listener::count_shut_by_clients(uint32_t count, int wait_ms)
{
    using clock = std::chrono::steady_clock;
    const auto give_up = clock::now() + std::chrono::milliseconds(wait_ms);
    // Clamped at zero because poll takes a negative timeout as waiting for ever.
    auto left_ms = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - clock::now()).count();
        return int(std::max<long long>(left, 0));
    };
    uint32_t shut = 0;
    for (uint32_t i = 0; i < count && left_ms() > 0; ++i)
    {
        pollfd wait{m_listener, POLLIN, 0};
        if (poll(&wait, 1, left_ms()) <= 0)
            break;
        int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        char buffer[4096];
        for (;;)
        {
            pollfd readable{socket, POLLIN, 0};
            if (poll(&readable, 1, left_ms()) <= 0)
                break;
            const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
            // An orderly close reads as 0 and a reset as ECONNRESET; both count as shut. A
            // connection left open uses up the remaining time, so with two shut ones ahead of it
            // the result is 2.
            if (got == 0 || (got < 0 && errno == ECONNRESET))
                ++shut;
            if (got <= 0)
                break;
        }
        close(socket);
    }
    return shut;
}
