/*
 * Runs the HTTP task on a worker thread against a loopback server and checks how it ends. Status 0
 * means still running, 1 done with the body in `reply`, and 2 ended without success, with `reply`
 * holding a text that says why. run_request starts a task, polls its status and reads the reply
 * once the status has left 0; tests that must act in the middle of a request drive the worker and
 * task themselves. The deadline arithmetic and the base task are checked without a server.
 */
#include "engine/foundation/system/mm_clock.h"
#include "engine/net/http/mm_http_manager_task.h"
#include "engine/templates/mm_task_worker.h"

#include "support/document_text.h"
#include "support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{

using server_t = test_loopback_http_server;

// A status still at 0 here means run_request gave up polling, since its loop otherwise ends on a
// nonzero value.
struct outcome
{
    int32_t status = 0;
    std::string reply;
    uint32_t elapsed_ms = 0;
};

// Runs one request on a task worker and polls it as a requester does.
outcome run_request(const std::string& host, const std::string& path, int32_t timeout_ms, int port)
{
    // Declared before the task, so the task is destroyed first, while the worker still exists.
    mm_task_worker worker;
    mm_http_manager_task task;
    task.set_request(mm_string(host.c_str()), mm_string(path.c_str()), timeout_ms, port);
    // Control bytes cannot pass through a C string.
    task.url = mm_string();
    // Replaces the url from set_request with the raw bytes. Through c_str() the path "/a\0b" would
    // arrive as "/a" and pass as valid, and the zero byte case below would test nothing.
    task.url.resize(uint32_t(path.size()));
    path.copy(task.url.data, path.size());

    // Read before enqueue, so the measured time includes the task's whole run and cannot come out
    // shorter than the timeout the task itself waited for.
    uint32_t start = get_time_ms();
    worker.enqueue(&task);
    outcome result;
    while ((result.status = task.get_status()) == 0)
    {
        if (get_time_ms() - start > 30000)
        {
            ADD_FAILURE() << "the request never ended";
            // The worker still has a pointer to the local task, so even a failed run must wait for
            // it before returning.
            task.wait();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.elapsed_ms = get_time_ms() - start;
    // Read after the status has left 0 or after wait(), when the worker no longer writes to it.
    result.reply = text_of(task.reply);
    return result;
}

outcome run_request(const server_t& server, const std::string& path, int32_t timeout_ms = 10000)
{
    return run_request("127.0.0.1", path, timeout_ms, server.port());
}

} // namespace

TEST(http_manager_task, a_get_with_an_empty_body_answers_done_and_an_empty_reply)
{
    server_t server([](server_t& s, int socket) {
        s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    });
    // The query holds a plus sign, which form encoding would treat as a space; the head check
    // below shows that it is not rewritten.
    outcome got = run_request(server, "/status?a=1+2");
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.reply, "");

    ASSERT_EQ(server.requests().size(), 1u);
    const std::string head = server.requests()[0];
    // The path goes out as given, '+' included.
    EXPECT_EQ(head.rfind("GET /status?a=1+2 HTTP/1.1\r\n", 0), 0u) << head;
    for (const char* line : {"Connection: close\r\n", "Content-type: application/x-www-form-urlencoded\r\n",
                             "Accept: text/plain\r\n"})
        EXPECT_NE(head.find(line), std::string::npos) << line << " missing in\n" << head;
}

TEST(http_manager_task, a_body_without_a_length_ends_when_the_server_closes)
{
    std::string body;
    for (int i = 0; i < 3000; ++i)
        body += char('a' + i % 26);
    // Six bytes: zero, 0xFF, a space and "end". The explicit length keeps the leading zero, and a
    // client that treated the reply as a C string would lose this tail.
    body += std::string("\0\xff end", 6);
    server_t server([&](server_t& s, int socket) {
        s.send_all(socket, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        // In pieces, so the client sees several reads.
        for (size_t at = 0; at < body.size(); at += 1000)
        {
            s.send_all(socket, body.substr(at, 1000));
            s.pause(20);
        }
    });
    outcome got = run_request(server, "/text");
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.reply, body);
}

TEST(http_manager_task, a_server_that_does_not_finish_in_time_gives_timeout_not_earlier)
{
    struct slow_case
    {
        const char* name;
        server_t::answer_t answer;
    };
    const slow_case cases[] = {
        {"silent", [](server_t& s, int) { s.stay_silent(); }},
        // Each byte restarts the client's read timeout: only the deadline ends these.
        {"trickled status line and headers",
         [](server_t& s, int socket) {
             const std::string head = "HTTP/1.1 200 OK\r\nX-Slow: ";
             // Once the prepared head is used up it sends x for ever, so the X-Slow line never
             // ends and the client never gets to a body.
             for (size_t i = 0; s.send_all(socket, std::string(1, i < head.size() ? head[i] : 'x')) && s.pause(40); ++i)
             {
             }
         }},
        {"trickled body",
         [](server_t& s, int socket) {
             // At one byte per 40 ms the promised 100000 bytes would take over an hour, so the 300
             // ms limit has to cut in during the body.
             s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
             while (s.send_all(socket, "x") && s.pause(40))
             {
             }
         }},
    };
    for (const slow_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server_t server(c.answer);
        outcome got = run_request(server, "/", 300);
        EXPECT_EQ(got.status, 2);
        // The body bytes that did arrive are dropped: the reply is the timeout text alone.
        EXPECT_EQ(got.reply, "timeout");
        EXPECT_GE(got.elapsed_ms, 300u);
        // Far above the deadline for a loaded machine, far below the trickles' own ends.
        EXPECT_LT(got.elapsed_ms, 20000u);
    }
}

TEST(http_manager_task, the_status_stays_0_while_the_request_runs)
{
    // The server answers only when told, so no deadline races the look.
    std::atomic<bool> answer{false};
    server_t server([&answer](server_t& s, int socket) {
        // pause also ends the loop when it returns false, so the handler does not depend on the
        // flag alone.
        while (!answer.load() && s.pause(5))
        {
        }
        s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    mm_task_worker worker;
    mm_http_manager_task task;
    task.set_request(mm_string("127.0.0.1"), mm_string("/"), 60000, server.port());
    worker.enqueue(&task);
    // Gives the worker time to pick the task up and send the request. The status must be 0 however
    // far it got, as the server holds its answer back until the flag is set.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(task.get_status(), 0);
    answer = true;
    task.wait();
    EXPECT_EQ(task.get_status(), 1);
    EXPECT_EQ(text_of(task.reply), "ok");
}

TEST(http_manager_task, a_cancelled_request_ends_long_before_its_timeout_and_drops_what_arrived)
{
    // Half a reply, then silence: the client holds the socket in a read.
    server_t server([](server_t& s, int socket) {
        s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf");
        s.stay_silent();
    });
    mm_task_worker worker;
    mm_http_manager_task task;
    task.set_request(mm_string("127.0.0.1"), mm_string("/"), 20000, server.port());
    const uint32_t start = get_time_ms();
    worker.enqueue(&task);
    // Cancelling straight after enqueue could hit a task that had not connected yet. Waiting until
    // the server has the request makes sure the cancel meets one in flight; the 10 s limit keeps
    // the loop finite.
    while (server.requests().empty() && get_time_ms() - start < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    task.cancel();
    task.wait();
    EXPECT_EQ(task.get_status(), 2);
    // The four bytes "half" had been sent, yet the reply is just the cancel text.
    EXPECT_EQ(text_of(task.reply), mm_http_manager_task::text_cancelled);
    // Ended by the cancel, not by the 20 s timeout.
    EXPECT_LT(get_time_ms() - start, 10000u);

    // Cancelled before it runs, it never connects.
    mm_http_manager_task early;
    early.set_request(mm_string("127.0.0.1"), mm_string("/"), 20000, server.port());
    // cancel comes after set_request and before enqueue, so the worker finds the task already
    // cancelled when it takes it up.
    early.cancel();
    worker.enqueue(&early);
    early.wait();
    EXPECT_EQ(text_of(early.reply), mm_http_manager_task::text_cancelled);
    // The one connection belongs to the first request.
    EXPECT_EQ(server.connections(), 1u);
}

TEST(http_manager_task, a_closed_port_gives_the_clients_text)
{
    // Not the timeout's text: the refusal ended the request, not the deadline.
    outcome got = run_request("127.0.0.1", "/", 20000, test_closed_loopback_port());
    EXPECT_EQ(got.status, 2);
    EXPECT_FALSE(got.reply.empty());
    EXPECT_NE(got.reply, mm_http_manager_task::text_timeout);
}

TEST(http_manager_task, requests_that_could_forge_lines_are_refused_without_connecting)
{
    server_t server([](server_t& s, int socket) {
        s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    struct refused_case
    {
        std::string host;
        std::string path;
        int port;
        const char* reply;
    };
    // Among the ports, server.port() + 65536 is the telling one: cut to 16 bits it equals the real
    // port, so a check made after narrowing would connect and answer "ok". The path of 9 * 1024
    // letters plus the slash, 9217 bytes, is refused for its length alone.
    const refused_case cases[] = {
        {"127.0.0.1", "/a\r\nX-Injected: 1", server.port(), mm_http_manager_task::text_invalid_path},
        {"127.0.0.1", "/a\nb", server.port(), mm_http_manager_task::text_invalid_path},
        {"127.0.0.1", std::string("/a\0b", 4), server.port(), mm_http_manager_task::text_invalid_path},
        {"127.0.0.1", "/a\x7f", server.port(), mm_http_manager_task::text_invalid_path},
        {"127.0.0.1", "/" + std::string(9 * 1024, 'a'), server.port(), mm_http_manager_task::text_invalid_path},
        {"127.0.0.1\r\nX-Injected: 1", "/", server.port(), mm_http_manager_task::text_invalid_host},
        {"127.0.0.1", "/", 0, mm_http_manager_task::text_invalid_port},
        {"127.0.0.1", "/", server.port() + 65536, mm_http_manager_task::text_invalid_port},
    };
    for (const refused_case& c : cases)
    {
        SCOPED_TRACE(c.path + " " + std::to_string(c.port));
        outcome got = run_request(c.host, c.path, 2000, c.port);
        EXPECT_EQ(got.status, 2);
        EXPECT_EQ(got.reply, c.reply);
    }
    // Has to be checked before the two valid requests below, which do connect.
    EXPECT_EQ(server.connections(), 0u);
    // The same server answers a clean request, also one of the longest path allowed.
    EXPECT_EQ(run_request(server, "/a").reply, "ok");
    // The slash plus path_limit - 1 letters is exactly path_limit bytes, so the limit itself is
    // still allowed.
    EXPECT_EQ(run_request(server, "/" + std::string(mm_http_manager_task::path_limit - 1, 'a')).reply, "ok");
}

TEST(http_manager_task, an_endless_body_stops_at_the_cap)
{
    // No Content-Length is announced, so the client cannot refuse by the header and has to count
    // what it reads. The loop stops when the client closes and send_all fails. The 25 s timeout
    // stays under the 30 s at which run_request gives up.
    server_t server([](server_t& s, int socket) {
        s.send_all(socket, "HTTP/1.1 200 OK\r\n\r\n");
        const std::string block(65536, 'z');
        while (s.send_all(socket, block))
        {
        }
    });
    // It ended on the cap, not on the deadline, which would give the timeout's text.
    outcome got = run_request(server, "/", 25000);
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.reply, mm_http_manager_task::text_reply_too_large);
}

// The elapsed time is now - start in unsigned arithmetic, and the deadline has passed when that is
// strictly more than the timeout. From 0xFFFFFF00 to 0x2C is 256 + 44 = 300 ms, not yet past 300;
// at 0x2D it is 301 and past. A timeout of -5 must not turn into a huge unsigned number: after 1
// ms it has passed.
TEST(http_manager_task, the_deadline_counts_elapsed_time_across_the_clock_wrap)
{
    struct deadline_case
    {
        uint32_t start;
        uint32_t now;
        int32_t timeout_ms;
        bool passed;
    };
    const deadline_case cases[] = {
        {1000, 1300, 300, false},
        {1000, 1301, 300, true},
        // Start just before the wrap: a sum start + timeout would wrap and end at once.
        {0xFFFFFF00u, 0xFFFFFF10u, 300, false},
        {0xFFFFFF00u, 0x0000002Cu, 300, false},
        {0xFFFFFF00u, 0x0000002Du, 300, true},
        // A sum that does not wrap while the clock did would never be reached.
        {0xFFFFFF00u, 0x00001000u, 1000, true},
        {500, 500, 0, false},
        {500, 501, 0, true},
        {500, 501, -5, true},
    };
    for (const deadline_case& c : cases)
        EXPECT_EQ(http_deadline_passed(c.start, c.now, c.timeout_ms), c.passed)
            << c.start << " " << c.now << " " << c.timeout_ms;
}

TEST(http_manager_task, the_base_task_answers_done_with_an_empty_reply)
{
    mm_task_worker worker;
    // No set_request is called, so the port and timeout seen here are the defaults of a fresh
    // task.
    mm_http_manager_task_base task;
    EXPECT_EQ(task.port, 80);
    EXPECT_EQ(task.timeout_ms, 10000);
    worker.enqueue(&task);
    task.wait();
    EXPECT_EQ(task.get_status(), 1);
    EXPECT_EQ(text_of(task.reply), "");
}
