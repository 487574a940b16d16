#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"

#include "support/loopback_http_server.h"
#include "support/microprocessor_script_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// Ticks the script as its node does until `done` holds or 60 s pass.
template <class F>
void tick_until(test_microprocessor_script& s, F done)
{
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < give_up)
    {
        s.host.call_on_tick();
        s.host.update_http();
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

    s.host.call_on_tick();
    EXPECT_EQ(s.host.pending_requests.size(), 5u);
    uint32_t max_running = 0;
    uint32_t previous_pending = 5;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count_of(s.global("replies"), ';') < 5 && std::chrono::steady_clock::now() < give_up)
    {
        const std::string before = s.global("replies");
        s.host.update_http();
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
    s.host.call_on_tick();
    EXPECT_EQ(s.host.pending_requests.size(), c_microprocessor_lua_script::max_pending_requests);
    tick_until(s, [&] { return s.host.pending_requests.empty() && s.host.running_requests.empty(); });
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
    network_set_session_is_open(true);

    lua_pushboolean(s.host.state, 1);
    lua_setglobal(s.host.state, "go");
    tick_until(s, [&] { return count_of(s.global("replies"), ';') == 1; });
    EXPECT_EQ(s.global("replies"),
              std::to_string(server.port()) + " /mp " + c_microprocessor_lua_script::text_refused_in_multiplayer + ";");
    EXPECT_EQ(server.connections(), 0u);

    s.host.http_allowed_in_multiplayer = true;
    lua_pushboolean(s.host.state, 1);
    lua_setglobal(s.host.state, "go");
    tick_until(s, [&] { return count_of(s.global("replies"), ';') == 2; });
    network_set_session_is_open(false);
    EXPECT_NE(s.global("replies").find(" /mp pong;"), std::string::npos) << s.global("replies");
    EXPECT_EQ(server.connections(), 1u);
}

namespace
{

// A script that sends four requests in its first tick, one per tick being started.
std::string four_requests_to(int port)
{
    return std::string(reply_collector) + "port = " + std::to_string(port) +
           "\nfunction onTick() if not sent then sent = true for i = 1, 4 do async.httpGet(port, '/q' .. i) end end "
           "end";
}

// Ticks until the host runs `count` requests.
void start_requests(test_microprocessor_script& s, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        s.host.call_on_tick();
        s.host.update_http();
    }
}

int64_t ms_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(microprocessor_lua_http, closing_or_deleting_a_host_cancels_its_requests_without_waiting_for_them)
{
    test_silent_loopback_listener listener;
    {
        test_microprocessor_script s;
        // A timeout no loaded machine reaches: only the cancelling can end them in time.
        s.host.request_timeout_ms = 600000;
        ASSERT_TRUE(s.start(four_requests_to(listener.port()).c_str()));
        start_requests(s, 4);
        ASSERT_EQ(s.host.running_requests.size(), 4u);
        // Every request is connected and waits for its answer.
        ASSERT_TRUE(listener.wait_for_connections(4, 5000));
        const auto start = std::chrono::steady_clock::now();
        s.host.close();
        // The requests would hold a waiting close for their timeout each.
        EXPECT_LT(ms_since(start), 30000);
        EXPECT_EQ(s.host.state, nullptr);
        EXPECT_TRUE(s.host.running_requests.empty());

        // Their sockets are shut (well before their timeout), and a script started again
        // on the host hears nothing of them.
        EXPECT_EQ(listener.count_shut_by_clients(4, 30000), 4u);
        ASSERT_TRUE(s.start(reply_collector));
        tick_until(s, [] { return c_microprocessor_lua_script::running_requests_all_scripts() == 0; });
        s.host.update_http();
        EXPECT_EQ(s.global("replies"), "");
    }
    {
        auto* s = new test_microprocessor_script;
        s->host.request_timeout_ms = 600000;
        ASSERT_TRUE(s->start(four_requests_to(listener.port()).c_str()));
        start_requests(*s, 4);
        ASSERT_TRUE(listener.wait_for_connections(4, 5000));
        // One more waits to start: pending requests go with the host too.
        s->host.queue_request(uint32_t(listener.port()), "/p", 2);
        const auto start = std::chrono::steady_clock::now();
        delete s;
        EXPECT_LT(ms_since(start), 30000);
        EXPECT_EQ(listener.count_shut_by_clients(4, 30000), 4u);
    }
}

TEST(microprocessor_lua_http, one_scripts_requests_never_wait_behind_anothers)
{
    test_silent_loopback_listener listener;
    server_t server(answer_pong);
    test_microprocessor_script slow;
    // Held open however long the other script's exchange takes on a loaded machine.
    slow.host.request_timeout_ms = 600000;
    ASSERT_TRUE(slow.start(four_requests_to(listener.port()).c_str()));
    start_requests(slow, 4);
    ASSERT_EQ(slow.host.running_requests.size(), 4u);

    test_microprocessor_script quick;
    ASSERT_TRUE(quick.start((std::string(reply_collector) + "port = " + std::to_string(server.port()) +
                             "\nfunction onTick() if not sent then sent = true async.httpGet(port, '/quick') end end")
                                .c_str()));
    tick_until(quick, [&] { return count_of(quick.global("replies"), ';') == 1; });
    EXPECT_EQ(quick.global("replies"), std::to_string(server.port()) + " /quick pong;");
    // The other script's four still wait for their answer.
    slow.host.update_http();
    EXPECT_EQ(slow.host.running_requests.size(), 4u);
    EXPECT_EQ(slow.global("replies"), "");

    // A request still ends at its own timeout when nothing cancels it.
    test_microprocessor_script timed;
    ASSERT_TRUE(timed.start(four_requests_to(listener.port()).c_str()));
    tick_until(timed, [&] { return count_of(timed.global("replies"), ';') == 4; });
    EXPECT_NE(timed.global("replies").find(std::to_string(listener.port()) + " /q1 timeout;"), std::string::npos)
        << timed.global("replies");
}

TEST(microprocessor_lua_http, requests_of_all_scripts_together_are_capped_and_those_past_the_cap_fail_at_once)
{
    test_silent_loopback_listener listener;
    const uint32_t cap = c_microprocessor_lua_script::max_running_requests_all_scripts;
    const uint32_t scripts = cap / 4 + 1;
    std::vector<std::unique_ptr<test_microprocessor_script>> all;
    for (uint32_t i = 0; i < scripts; ++i)
    {
        all.push_back(std::make_unique<test_microprocessor_script>());
        // Held open until the scripts close, however long starting them all takes.
        all.back()->host.request_timeout_ms = 600000;
        ASSERT_TRUE(all.back()->start(four_requests_to(listener.port()).c_str()));
        start_requests(*all.back(), 4);
    }
    EXPECT_EQ(c_microprocessor_lua_script::running_requests_all_scripts(), cap);
    // The last script's requests found no room: their replies come at the next update.
    test_microprocessor_script& last = *all.back();
    last.host.update_http();
    EXPECT_EQ(last.global("replies"), [&] {
        std::string expected;
        for (int i = 1; i <= 4; ++i)
            expected += std::to_string(listener.port()) + " /q" + std::to_string(i) + " " +
                        c_microprocessor_lua_script::text_too_many_requests + ";";
        return expected;
    }());

    const auto start = std::chrono::steady_clock::now();
    all.clear();
    EXPECT_LT(ms_since(start), 30000);
    // Their threads end on their own once cancelled; nothing is left running.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (c_microprocessor_lua_script::running_requests_all_scripts() != 0 &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(c_microprocessor_lua_script::running_requests_all_scripts(), 0u);
}

TEST(microprocessor_lua_http, a_reply_to_a_script_out_of_memory_fails_the_reply_call_not_the_process)
{
    // A reply larger than the room that megabyte steps leave below the memory cap.
    const std::string body(3u << 20, 'b');
    server_t server([&](server_t& s, int socket) {
        s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    });
    test_microprocessor_script s;
    // The 3 MB reply must arrive whole, however slowly a loaded machine moves it: a timed-out
    // request's short reply would fit in the memory left.
    s.host.request_timeout_ms = 600000;
    const std::string source = std::string(reply_collector) + "port = " + std::to_string(server.port()) +
                               "\n"
                               "ticks = 0\n"
                               "function onTick()\n"
                               "  ticks = ticks + 1\n"
                               "  if ticks == 1 then async.httpGet(port, '/big') return end\n"
                               // A megabyte a tick: no tick comes near the time limit.
                               "  chain = {chain, string.rep('m', 1 << 20)}\n"
                               "end";
    ASSERT_TRUE(s.start(source.c_str()));
    s.host.call_on_tick();
    s.host.update_http();
    // The script fills its memory before the reply is delivered.
    for (int tick = 0; tick < 64 && s.host.status == lua_script_status_running; ++tick)
        s.host.call_on_tick();
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_tick_error));
    EXPECT_NE(std::string(s.host.error_text.c_str()).find("not enough memory"), std::string::npos)
        << s.host.error_text.c_str();
    tick_until(s, [&] { return s.host.running_requests.empty(); });
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_reply_error)) << s.host.error_text.c_str();
    EXPECT_NE(std::string(s.host.error_text.c_str()).find("not enough memory"), std::string::npos)
        << s.host.error_text.c_str();
}
