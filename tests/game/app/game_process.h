#pragma once

#include "support/build_paths.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Runs the game binary in a folder of the test's choosing, with the test's environment
// changed as asked, stderr kept in a file of that folder. The process is killed (by its own
// id) if the test leaves it running.
class game_process
{
public:
    struct result
    {
        bool finished = false; // false: still running at the deadline, then killed
        bool exited = false;
        int code = -1;
        int signal = 0;
    };

    // Values of std::nullopt remove the variable.
    // `program`: another program of the build instead of the game (the journeys' driver).
    game_process(const std::string& folder, const std::map<std::string, std::optional<std::string>>& env,
                 const std::vector<std::string>& args = {}, const std::string& program = build_path::game_binary)
        : stderr_path(folder + "/stderr.txt")
    {
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e)
        {
            std::string entry(*e);
            std::string name = entry.substr(0, entry.find('='));
            if (env.count(name) == 0)
                environment.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (value)
                environment.push_back(name + "=" + *value);

        std::vector<std::string> argv_text{program};
        argv_text.insert(argv_text.end(), args.begin(), args.end());

        pid = fork();
        if (pid == 0)
        {
            std::vector<char*> argv;
            for (std::string& a : argv_text)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (std::string& e : environment)
                envp.push_back(e.data());
            envp.push_back(nullptr);
            int fd = ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || chdir(folder.c_str()) != 0)
                _exit(127);
            dup2(fd, 2);
            int null_fd = ::open("/dev/null", O_RDWR);
            dup2(null_fd, 0);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }

    ~game_process()
    {
        if (pid > 0 && !reaped)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    game_process(const game_process&) = delete;
    game_process& operator=(const game_process&) = delete;

    bool running()
    {
        if (reaped)
            return false;
        return waitpid(pid, &status, WNOHANG) == 0 ? true : (reaped = true, false);
    }

    // Waits for the end of the process; kills it at the deadline.
    result wait(std::chrono::milliseconds deadline)
    {
        auto end = std::chrono::steady_clock::now() + deadline;
        while (running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result r;
        if (!reaped)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            reaped = true;
            return r;
        }
        r.finished = true;
        r.exited = WIFEXITED(status);
        r.code = r.exited ? WEXITSTATUS(status) : -1;
        r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return r;
    }

    std::string stderr_text() const
    {
        std::ifstream in(stderr_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    pid_t pid = -1;
    int status = 0;
    bool reaped = false;
    std::string stderr_path;
};

inline std::string game_read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
