/*
 * Starts the tool with posix_spawn, its standard error joined to a pipe, drains that pipe to the
 * end and then collects the exit status.
 */
#include "support/run_tool.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool test_run_tool(const std::string& tool, const std::vector<std::string>& arguments, std::string* errors)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int spawned = ::posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);

    std::string captured;
    char buffer[4096];
    // Reading comes before waiting: a tool that fills the pipe would otherwise block on its write
    // while this waits for it to exit. The loop ends once no process holds the write end.
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        captured.append(buffer, size_t(got));
    ::close(pipe_ends[0]);
    if (errors != nullptr)
        *errors = captured;
    if (spawned != 0)
        return false;
    int status = 0;
    pid_t waited;
    // A signal can interrupt the wait without the child having ended, so it is repeated.
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
