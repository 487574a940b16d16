#include "engine/foundation/mm_network_session_flags.h"
#include "engine/templates/mm_task_worker.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"

#include "support/loopback_http_server.h"
#include "support/microprocessor_script_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{

using server_t = test_loopback_http_server;

void answer_pong(server_t& server, int socket)
{
    server.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\npong");
}

// Replies arrive in the global "replies" as "port url body;" entries.
const char* const reply_collector = "replies = ''\n"
                                    "function httpReply(port, url, body)\n"
                                    "  replies = replies .. port .. ' ' .. url .. ' ' .. body .. ';'\n"
                                    "end\n";

// Ticks the script as its node does until `done` holds or 5 s pass.
template <class F>
void tick_until(test_microprocessor_script& s, mm_task_worker& worker, F done)
{
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < give_up)
    {
        s.host.call_on_tick();
        s.host.update_http(worker);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

size_t count_of(const std::string& text, char c)
{
    size_t n = 0;
    for (char x : text)
        n += x == c ? 1 : 0;
    return n;
}

} // namespace

TEST(microprocessor_lua_http, five_requests_start_one_per_tick_at_most_four_at_once_and_reply_later)
{
    server_t server([](server_t& s, int socket) {
        s.pause(100);
        answer_pong(s, socket);
    });
    test_microprocessor_script s;
    const std::string source = std::string(reply_collector) + "port = " + std::to_string(server.port()) +
                               "\n"
                               "function onTick()\n"
                               "  if not sent then for i = 1, 5 do async.httpGet(port, '/n' .. i) end sent = true end\n"
                               "end";
    ASSERT_TRUE(s.start(source.c_str()));
    mm_task_worker worker;

    s.host.call_on_tick();
    EXPECT_EQ(s.host.pending_requests.size(), 5u);
    uint32_t max_running = 0;
    uint32_t previous_pending = 5;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count_of(s.global("replies"), ';') < 5 && std::chrono::steady_clock::now() < give_up)
    {
        const std::string before = s.global("replies");
        s.host.update_http(worker);
        EXPECT_GE(s.host.pending_requests.size() + 1, previous_pending) << "one start per tick";
        previous_pending = s.host.pending_requests.size();
        max_running = std::max(max_running, s.host.running_requests.size());
        s.host.call_on_tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(max_running, 4u);
    const std::string replies = s.global("replies");
    for (int i = 1; i <= 5; ++i)
    {
        const std::string entry = std::to_string(server.port()) + " /n" + std::to_string(i) + " pong;";
        EXPECT_NE(replies.find(entry), std::string::npos) << replies;
    }
    EXPECT_EQ(server.connections(), 5u);
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_running)) << s.host.error_text.c_str();
}

TEST(microprocessor_lua_http, bad_ports_long_urls_and_calls_past_the_pending_cap_reach_no_socket)
{
    server_t server(answer_pong);
    test_microprocessor_script s;
    const std::string source = std::string(reply_collector) + "port = " + std::to_string(server.port()) +
                               "\n"
                               "function onTick()\n"
                               "  if sent then return end\n"
                               "  sent = true\n"
                               "  async.httpGet(0, '/zero')\n"
                               "  async.httpGet(70000, '/big')\n"
                               "  async.httpGet(port, '/' .. string.rep('u', 8192))\n"
                               "  async.httpGet(port + 2^32, '/wrapped')\n"
                               "  for i = 1, 70 do async.httpGet(port, '/many') end\n"
                               "end";
    ASSERT_TRUE(s.start(source.c_str()));
    mm_task_worker worker;
    s.host.call_on_tick();
    EXPECT_EQ(s.host.pending_requests.size(), c_microprocessor_lua_script::max_pending_requests);
    tick_until(s, worker, [&] { return s.host.pending_requests.empty() && s.host.running_requests.empty(); });
    const std::string replies = s.global("replies");
    EXPECT_NE(replies.find("0 /zero invalid port;"), std::string::npos) << replies.substr(0, 200);
    EXPECT_NE(replies.find("70000 /big invalid port;"), std::string::npos) << replies.substr(0, 200);
    EXPECT_NE(replies.find(std::to_string(server.port()) + " /wrapped pong;"), std::string::npos);
    // 64 queued: the two bad ports, the wrapped one and 61 of the 70.
    EXPECT_EQ(count_of(replies, ';'), 64u);
    EXPECT_EQ(server.connections(), 62u);
}

TEST(microprocessor_lua_http, in_multiplayer_requests_need_the_user_setting)
{
    server_t server(answer_pong);
    test_microprocessor_script s;
    const std::string source = std::string(reply_collector) + "port = " + std::to_string(server.port()) +
                               "\nfunction onTick() if go then go = false async.httpGet(port, '/mp') end end";
    ASSERT_TRUE(s.start(source.c_str()));
    mm_task_worker worker;
    network_set_session_is_open(true);

    lua_pushboolean(s.host.state, 1);
    lua_setglobal(s.host.state, "go");
    tick_until(s, worker, [&] { return count_of(s.global("replies"), ';') == 1; });
    EXPECT_EQ(s.global("replies"),
              std::to_string(server.port()) + " /mp " + c_microprocessor_lua_script::text_refused_in_multiplayer + ";");
    EXPECT_EQ(server.connections(), 0u);

    s.host.http_allowed_in_multiplayer = true;
    lua_pushboolean(s.host.state, 1);
    lua_setglobal(s.host.state, "go");
    tick_until(s, worker, [&] { return count_of(s.global("replies"), ';') == 2; });
    network_set_session_is_open(false);
    EXPECT_NE(s.global("replies").find(" /mp pong;"), std::string::npos) << s.global("replies");
    EXPECT_EQ(server.connections(), 1u);
}

TEST(microprocessor_lua_http, close_waits_for_running_requests_and_deleting_a_busy_host_is_clean)
{
    server_t server([](server_t& s, int socket) {
        s.pause(300);
        answer_pong(s, socket);
    });
    mm_task_worker worker;
    const std::string source = "port = " + std::to_string(server.port()) +
                               "\nfunction onTick() if not sent then sent = true async.httpGet(port, '/a') "
                               "async.httpGet(port, '/b') end end";
    {
        test_microprocessor_script s;
        ASSERT_TRUE(s.start(source.c_str()));
        s.host.call_on_tick();
        s.host.update_http(worker);
        s.host.update_http(worker);
        ASSERT_EQ(s.host.running_requests.size(), 2u);
        const auto start = std::chrono::steady_clock::now();
        s.host.close();
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
        EXPECT_EQ(s.host.state, nullptr);
        for (mm_http_manager_task* task : s.host.running_requests)
            EXPECT_NE(task->get_status(), mm_http_manager_task::status_running);
    }
    {
        auto* s = new test_microprocessor_script;
        ASSERT_TRUE(s->start(source.c_str()));
        s->host.call_on_tick();
        s->host.update_http(worker);
        s->host.update_http(worker);
        delete s;
    }
}

TEST(microprocessor_lua_http, a_reply_to_a_script_out_of_memory_fails_the_reply_call_not_the_process)
{
    const int closed = test_closed_loopback_port();
    test_microprocessor_script s;
    const std::string source = std::string(reply_collector) + "port = " + std::to_string(closed) +
                               "\n"
                               "ticks = 0\n"
                               "function onTick()\n"
                               "  ticks = ticks + 1\n"
                               "  if ticks == 1 then async.httpGet(port, '/' .. string.rep('p', 4000)) return end\n"
                               "  if ticks == 2 then while true do chain = {chain} end end\n"
                               "end";
    ASSERT_TRUE(s.start(source.c_str()));
    mm_task_worker worker;
    s.host.call_on_tick();
    s.host.update_http(worker);
    // The request fails at once; the script fills its memory before the reply comes.
    s.host.call_on_tick();
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_tick_error));
    tick_until(s, worker, [&] { return s.host.running_requests.empty(); });
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_reply_error)) << s.host.error_text.c_str();
    EXPECT_NE(std::string(s.host.error_text.c_str()).find("not enough memory"), std::string::npos)
        << s.host.error_text.c_str();
}
