/*
 * Runs the game as a separate process against a local HTTP server and checks what becomes of the
 * crash file a former run left. crash_in() makes that file by crashing a forked child,
 * start_game() then starts the game on the same folder and waits for it to end, and the tests look
 * at the server's records and the folder afterwards. The server's callback works on the server's
 * thread, so the body it shares with the test is locked.
 */
#include "game_process.h"

#include "game/app/crash_handler.h"
#include "game/services/c_debug_logger.h"

#include "support/loopback_http_server.h"
#include "support/multipart_form.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace
{

using server_t = test_loopback_http_server;

// Leaves the crash file of a run that fell over in `folder`, as a real crash does.
std::string crash_in(const test_temp_folder& folder)
{
    const std::string path = folder.file(crash_file_name);
    pid_t child = fork();
    if (child == 0)
    {
        static c_debug_logger logger;
        logger.write(3, "about to fall over");
        crash_handler_install(&logger, path.c_str());
        raise(SIGSEGV);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An EXPECT, as an ASSERT returns without a value and cannot be used in a function that
    // returns a string.
    EXPECT_TRUE(WIFSIGNALED(status));
    return game_read_file(path);
}

// The game without a display stops right after start-up; the upload is waited for.
game_process::result start_game(const test_temp_folder& folder, const std::optional<std::string>& url)
{
    // An empty optional leaves the variable unset for the game, so a value from the environment of
    // the test run does not get through; an empty string is a different case, set but empty.
    game_process game(folder.path(), {{"TIDEHOLLOW_CRASH_REPORT_URL", url},
                                      {"TIDEHOLLOW_STEAM_ID", "76561198000000042"},
                                      {"TIDEHOLLOW_STEAM_FAIL", std::nullopt},
                                      {"DISPLAY", std::nullopt},
                                      {"WAYLAND_DISPLAY", std::nullopt},
                                      {"TIDEHOLLOW_USER_DIR", folder.file("user/")}});
    return game.wait(60s);
}

} // namespace

TEST(crash_report_at_start, the_crash_file_of_the_last_run_is_posted_and_removed)
{
    test_temp_folder folder;
    const std::string crash_text = crash_in(folder);
    ASSERT_NE(crash_text.find("stopped by signal " + std::to_string(SIGSEGV)), std::string::npos) << crash_text;
    ASSERT_NE(crash_text.find("about to fall over"), std::string::npos);

    std::mutex mutex;
    std::string body;
    server_t server([&](server_t& s, int socket) {
        // Read into a local first, so that the lock is held for the copy and not while waiting on
        // the socket.
        std::string received;
        s.read_body(socket, received);
        {
            std::lock_guard<std::mutex> lock(mutex);
            body = received;
        }
        s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    });
    game_process::result r = start_game(folder, "http://127.0.0.1:" + std::to_string(server.port()));
    ASSERT_TRUE(r.finished);

    ASSERT_EQ(server.requests().size(), 1u);
    const std::string head = server.requests()[0];
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(head.rfind("POST /crash_report/submit HTTP/1.1\r\n", 0), 0u) << head;
    std::vector<test_form_part> parts;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_TRUE(test_parse_multipart_form(head, body, parts)) << body;
    }
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].name, "application_name");
    EXPECT_EQ(parts[0].content, "Tidehollow");
    EXPECT_EQ(parts[1].name, "application_version");
    EXPECT_EQ(parts[1].content, "v1.8.5");
    EXPECT_EQ(parts[2].name, "steam_id");
    EXPECT_EQ(parts[2].content, "76561198000000042");
    EXPECT_EQ(parts[3].name, "file");
    EXPECT_EQ(parts[3].file_name, "crash.dmp");
    EXPECT_EQ(parts[3].content_type, "application/octet-stream");
    EXPECT_EQ(parts[3].content, crash_text);

    struct stat info;
    EXPECT_NE(::stat(folder.file(crash_file_name).c_str(), &info), 0) << "the crash file is still there";
}

TEST(crash_report_at_start, without_an_endpoint_nothing_is_sent_and_the_file_stays)
{
    // The crashes come first: a child forked while the server's thread runs could inherit
    // a lock that thread holds.
    struct run
    {
        std::optional<std::string> url;
        std::unique_ptr<test_temp_folder> folder = std::make_unique<test_temp_folder>();
        std::string crash_text;
    };
    std::vector<run> runs(4);
    for (run& r : runs)
        r.crash_text = crash_in(*r.folder);

    server_t server(
        [](server_t& s, int socket) { s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"); });
    const std::string port = std::to_string(server.port());
    // Four endpoints that lead to no upload: unset, empty, https, and an address with no scheme.
    // The last two carry the real port, so an attempt to connect would reach the server and be
    // counted.
    runs[0].url = std::nullopt;
    runs[1].url = "";
    runs[2].url = "https://127.0.0.1:" + port;
    runs[3].url = "127.0.0.1:" + port;
    for (const run& r : runs)
    {
        SCOPED_TRACE(r.url.value_or("(unset)"));
        ASSERT_TRUE(start_game(*r.folder, r.url).finished);
        EXPECT_EQ(game_read_file(r.folder->file(crash_file_name)), r.crash_text);
        // Just the two filled-in addresses have to leave a log line; for unset and empty the test
        // asks nothing of the log.
        if (r.url && !r.url->empty())
        {
            EXPECT_NE(game_read_file(r.folder->file("log.txt")).find("No crash report sent"), std::string::npos);
        }
    }
    // Counts connections and not requests, so a client that connected and then gave up would show
    // as well.
    EXPECT_EQ(server.connections(), 0u);
}
