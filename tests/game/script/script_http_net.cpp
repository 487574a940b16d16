/*
 * Lets Lua addons request pages over loopback and checks how the script manager queues the
 * requests, hands on their replies and drops the excess. A request moves from http_pending to
 * http_running as ticks pass, and its outcome comes back as an httpReply call in the listening
 * scripts. The tests look at both queues directly and see the scripts through the lines they
 * write, which take_heard collects. The waiting loops tick, collect and sleep until the replies
 * are in or a deadline passes.
 */
#include "support/listening_scripts.h"
#include "support/loopback_http_server.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using script_http = test_listening_scripts;
using http_server_t = test_loopback_http_server;

// On its first tick the script asks for /r1 to /r<count> from the port.
std::string asking(int port, int count)
{
    // The asked flag keeps later ticks from asking again, so count is the total for the whole
    // test. asking(8080, 2) asks port 8080 for /r1 and /r2 within one onTick.
    return "asked = false\n"
           "function onTick()\n"
           "  if asked then return end\n"
           "  asked = true\n"
           "  for i = 1, " +
           std::to_string(count) + " do server.http_get(" + std::to_string(port) +
           ", '/r' .. i) end\n"
           "end\n";
}

uint32_t replies_heard(const std::vector<std::string>& lines)
{
    // Each script writes its own line for a reply, so 11 requests heard by two scripts count as
    // 22.
    uint32_t count = 0;
    for (const std::string& line : lines)
        count += line.find(" httpReply ") != std::string::npos ? 1 : 0;
    return count;
}

} // namespace

TEST_F(script_http, eleven_requests_start_one_per_tick_never_more_than_ten_at_once_and_every_reply_reaches_every_script)
{
    // Declared before the server, whose handler refers to it, so the flag outlives the server.
    std::atomic<bool> answer{false};
    http_server_t server([&answer](http_server_t& s, int socket) {
        while (!answer.load() && s.pause(5))
        {
        }
        s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    add_addon("a", listener("A", asking(server.port(), 11)));
    add_addon("b", listener("B"));
    start_scripts();
    c_playlist_script_manager& manager = scene->playlist_scripts;

    // The first starts in the tick that asked.
    for (uint32_t n = 1; n <= 11; ++n)
    {
        tick();
        // With every reply held back no place becomes free: tick 1 leaves 1 running and 10
        // waiting, tick 10 leaves 10 and 1, and tick 11 changes nothing.
        EXPECT_EQ(manager.http_running.size(), std::min(n, 10u)) << "tick " << n;
        EXPECT_EQ(manager.http_pending.size(), 11u - std::min(n, 10u)) << "tick " << n;
    }

    answer = true;
    std::vector<std::string> lines;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The eleventh request can start only after one of the ten has ended, so ticks must go on
    // here. The deadline turns a lost reply into a failed assertion instead of a hang.
    while (replies_heard(lines) < 22 && std::chrono::steady_clock::now() < give_up)
    {
        tick();
        for (std::string& line : take_heard())
            lines.push_back(std::move(line));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(replies_heard(lines), 22u);
    const std::string port = std::to_string(server.port());
    for (int i = 1; i <= 11; ++i)
        for (const char* script : {"A", "B"})
        {
            const std::string expected =
                std::string(script) + " httpReply " + port + "/integer /r" + std::to_string(i) + "/string ok/string";
            EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
        }
    EXPECT_TRUE(manager.http_running.empty());
    EXPECT_TRUE(manager.http_pending.empty());
}

TEST_F(script_http, a_port_without_a_listener_answers_with_the_failure_text)
{
    const int port = test_closed_loopback_port();
    add_addon("a", listener("A", asking(port, 1)));
    start_scripts();
    take_heard();
    std::vector<std::string> lines;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (replies_heard(lines) == 0 && std::chrono::steady_clock::now() < give_up)
    {
        tick();
        for (std::string& line : take_heard())
            lines.push_back(std::move(line));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(replies_heard(lines), 1u);
    const std::string prefix = "A httpReply " + std::to_string(port) + "/integer /r1/string ";
    std::string reply;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            reply = line.substr(prefix.size());
    EXPECT_FALSE(reply.empty());
    // A value is written as text/type, so "/string" alone would be an empty failure text. The
    // wording itself is left open.
    EXPECT_NE(reply, "/string");
}

TEST_F(script_http, requests_past_the_waiting_limit_are_dropped_with_a_line_a_second)
{
    // Static, so the clock lambda can read it without a capture.
    static uint32_t now_ms = 0;
    c_playlist_script_manager& manager = scene->playlist_scripts;
    manager.http_dropped_log.clock = [] { return now_ms; };
    const auto ask = [&](uint32_t at_ms, uint32_t count) {
        now_ms = at_ms;
        for (uint32_t i = 0; i < count; ++i)
            operators.http_get(7, mm_string("/x"));
    };
    const std::string waiting = "httpGet: " + std::to_string(c_playlist_script_manager::max_pending_http) +
                                " requests wait already, ";

    testing::internal::CaptureStderr();
    // No tick runs between the calls, so nothing leaves the queue. The first drop writes its line
    // at once with a count of 1; the other 99999 are only counted.
    ask(1000, c_playlist_script_manager::max_pending_http + 100000);
    ask(1999, 7);
    EXPECT_EQ(manager.http_pending.size(), c_playlist_script_manager::max_pending_http);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), waiting + "1 request(s) dropped, the last to port 7\n");
    testing::internal::CaptureStderr();
    // 1000 ms after the first line the next one may be written: 99999, the 7 from 1999 ms and this
    // one make 100007.
    ask(2000, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), waiting + "100007 request(s) dropped, the last to port 7\n");
}

TEST_F(script_http, releasing_the_world_while_requests_wait_on_a_silent_listener_returns_at_once)
{
    test_silent_loopback_listener silent;
    add_addon("a", listener("A", asking(silent.port(), 3)));
    start_scripts();
    for (int i = 0; i < 3; ++i)
        tick();
    ASSERT_EQ(scene->playlist_scripts.http_running.size(), 3u);
    // Waits until all three requests have connected, so that the release below meets exchanges in
    // progress.
    ASSERT_TRUE(silent.wait_for_connections(3, 5000));
    operators.dispatch_on_destroy();

    const auto before = std::chrono::steady_clock::now();
    scene.reset();
    const auto took = std::chrono::steady_clock::now() - before;
    // Far below the requests' 5000 ms timeout: the cancelled exchanges let go at once.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2500);
    operators.scene = nullptr;
}
