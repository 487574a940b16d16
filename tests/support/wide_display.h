#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// An X server of the test's own with one 1920 x 1080 screen: the test displays are 1280 x 720,
// and a journey may need room for a larger window. The server picks a free
// display number and names it once it listens.
class wide_display
{
public:
    wide_display()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0)
        {
            close(ready[0]);
            const int null_fd = ::open("/dev/null", O_RDWR);
            dup2(null_fd, 0);
            dup2(null_fd, 1);
            dup2(null_fd, 2);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (!number.empty())
            name = ":" + number;
    }
    ~wide_display()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    wide_display(const wide_display&) = delete;
    wide_display& operator=(const wide_display&) = delete;

    // ":N", or empty when the server did not start.
    std::string name;

private:
    pid_t pid = -1;
};
