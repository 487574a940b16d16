/*
 * Starts the peer program twice, as host and as client, and passes when both processes exit with
 * 0. They share a fresh TMPDIR but carry different ids, and the client gets the host's id, 7001,
 * as its argument. The host is spawned first, and both are waited for against one deadline of 60
 * seconds, so a peer that hangs is killed and counts as a failure.
 */
#include "support/build_paths.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

// Starts the peer program with `arguments` and this environment, `overrides` replacing what
// they name.
pid_t start_peer(const std::vector<std::string>& arguments, const std::vector<std::string>& overrides)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        std::string text = *entry;
        bool replaced = false;
        // The compared prefix includes the '=', so an override of TMPDIR replaces the inherited
        // TMPDIR but leaves a longer name such as TMPDIR_OLD alone.
        for (const std::string& o : overrides)
            replaced = replaced || text.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), overrides.begin(), overrides.end());
    std::vector<char*> env;
    // env holds raw pointers into these strings, so environment must not grow or change until
    // posix_spawn has returned.
    for (std::string& e : environment)
        env.push_back(e.data());
    env.push_back(nullptr);

    std::string program = build_path::net_peer;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0)
        return -1;
    return pid;
}

// The exit status of `pid`, or -1 when it had to be stopped at the deadline.
int wait_exit(pid_t pid, std::chrono::steady_clock::time_point deadline)
{
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            // A killed child still has to be collected, or it would stay behind as a zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(network_two_processes, exchange_large_messages_over_udp_and_close_cleanly)
{
    test_temp_folder meeting_place;
    std::string temp = "TMPDIR=" + meeting_place.path();
    pid_t host = start_peer({"host"}, {"TIDEHOLLOW_STEAM_ID=7001", temp, "TIDEHOLLOW_STEAM_FAIL=0"});
    ASSERT_GT(host, 0);
    pid_t client = start_peer({"client", "7001"}, {"TIDEHOLLOW_STEAM_ID=7002", temp, "TIDEHOLLOW_STEAM_FAIL=0"});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A client that failed to start counts as -1, and the host is still waited for, so it does not
    // outlive the test.
    int client_exit = client > 0 ? wait_exit(client, deadline) : -1;
    int host_exit = wait_exit(host, deadline);
    EXPECT_EQ(client_exit, 0);
    EXPECT_EQ(host_exit, 0);
}
