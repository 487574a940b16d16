#include "engine/net/http/mm_http_request_loop.h"
#include "engine/templates/mm_task_threads.h"

#include "support/document_text.h"
#include "support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The scripts' one request loop, on a loopback server that answers each path with itself.

namespace
{

mm_http_manager_task* loop_request(int port, const char* path)
{
    auto* task = new mm_http_manager_task;
    task->set_request(mm_string("127.0.0.1"), mm_string(path), 5000, port);
    return task;
}

void answer_with_path(test_loopback_http_server& server, int socket)
{
    const std::string head = server.requests().back();
    const std::string path = head.substr(4, head.find(' ', 4) - 4);
    server.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(path.size()) +
                                "\r\nConnection: close\r\n\r\n" + path);
}

struct loop_reply
{
    uint32_t port;
    std::string request;
    std::string reply;
};

} // namespace

// One request leaves the waiting list a tick, never more than the running cap at once; each
// reply is answered once, after the request left the lists, so a handler that asks again
// puts its request behind the others; a refusal and a start without a thread answer at once
// with their texts and never connect.
TEST(http_request_loop, one_start_a_tick_under_the_cap_and_replies_that_may_ask_again)
{
    test_loopback_http_server server(answer_with_path);
    mm_task_threads threads(8);
    mm_queue_owned<mm_http_manager_task> pending;
    mm_queue_owned<mm_http_manager_task> running;
    for (const char* path : {"/a", "/b", "/c"})
        pending.push_back_owned(loop_request(server.port(), path));

    std::vector<loop_reply> replies;
    bool asked_again = false;
    const auto on_reply = [&](uint32_t port, const mm_string& request, const mm_string& reply) {
        replies.push_back({port, text_of(request), text_of(reply)});
        if (!asked_again)
        {
            asked_again = true;
            pending.push_back_owned(loop_request(server.port(), "/again"));
        }
    };
    // Replies may come back in any order; the order requests leave the waiting list may not.
    std::vector<std::string> started;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (replies.size() < 4 && std::chrono::steady_clock::now() < deadline)
    {
        const uint32_t waiting = pending.size();
        const bool can_start = waiting > 0 && running.size() < 2;
        if (can_start)
            started.push_back(text_of(pending.get(0)->url));
        EXPECT_EQ(http_requests_start_next(pending, running, 2, threads, nullptr, "no thread"), can_start);
        EXPECT_EQ(pending.size(), can_start ? waiting - 1 : waiting) << "one start a tick";
        EXPECT_LE(running.size(), 2u);
        http_requests_answer_finished(running, on_reply);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(replies.size(), 4u);
    for (const loop_reply& r : replies)
    {
        EXPECT_EQ(r.port, uint32_t(server.port()));
        EXPECT_EQ(r.reply, r.request) << "the server answers with the path";
    }
    EXPECT_EQ(started, (std::vector<std::string>{"/a", "/b", "/c", "/again"}))
        << "asked from a reply, it waited behind the first three";
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(server.connections(), 4u);

    // Refused, and with no thread to run on: both answer in the same tick, unconnected.
    mm_task_threads no_threads(0);
    struct refusal_case
    {
        const char* refusal;
        const char* expected;
    };
    for (const refusal_case& c : {refusal_case{"refused here", "refused here"}, refusal_case{nullptr, "no thread"}})
    {
        pending.push_back_owned(loop_request(server.port(), "/never"));
        ASSERT_TRUE(http_requests_start_next(pending, running, 2, no_threads, c.refusal, "no thread"));
        std::vector<std::string> answered;
        http_requests_answer_finished(running, [&](uint32_t, const mm_string&, const mm_string& reply) {
            answered.push_back(text_of(reply));
        });
        EXPECT_EQ(answered, std::vector<std::string>{c.expected});
    }
    EXPECT_EQ(server.connections(), 4u);
}
