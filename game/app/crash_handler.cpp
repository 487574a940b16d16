/*
 * Writes a short crash report from inside a signal handler. Installing stores the logger and path
 * in globals, because a handler receives nothing but the signal number, and then registers the
 * handler on its own stack. When a signal arrives, the handler writes a header line and the
 * logger's text, restores the default action and raises the signal again.
 */
#include "game/app/crash_handler.h"

#include "game/services/c_debug_logger.h"
#include "game/services/product_info.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace
{
const c_debug_logger* crash_logger = nullptr;
char crash_path[1024] = {};
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char alternate_stack[64 * 1024];

constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// write may take fewer bytes than asked, so the rest is sent in further calls; an error or a zero
// result gives up.
void write_all(int fd, const char* bytes, size_t count)
{
    while (count > 0)
    {
        ssize_t n = ::write(fd, bytes, count);
        if (n <= 0)
            return;
        bytes += n;
        count -= size_t(n);
    }
}

// Only async-signal-safe calls from here on: no allocation, no stdio.
void on_fatal_signal(int signal_number)
{
    int fd = ::open(crash_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0)
    {
        char number[12];
        int n = 0;
        char digits[12];
        int value = signal_number;
        // Digits come out lowest first: 10 is stored as 0, 1 and turned round below. The do loop
        // yields a digit even for 0.
        do
        {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && n < 11);
        for (int i = 0; i < n; ++i)
            number[i] = digits[n - 1 - i];

        write_all(fd, product_name, std::strlen(product_name));
        write_all(fd, " ", 1);
        write_all(fd, product_version, std::strlen(product_version));
        write_all(fd, " stopped by signal ", 19);
        write_all(fd, number, size_t(n));
        write_all(fd, "\n", 1);
        if (crash_logger != nullptr)
        {
            uint32_t length = 0;
            const char* text = crash_logger->crash_text(length);
            write_all(fd, text, length);
        }
        ::close(fd);
    }
    // The default action ends the process with this signal, as it would have without us.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}
}

void crash_handler_install(const c_debug_logger* logger, const char* path)
{
    // Only the pointer is kept, so the logger must outlive any crash that is to be reported.
    crash_logger = logger;
    size_t length = std::strlen(path);
    // A longer path is cut to 1023 bytes, leaving room for the terminator.
    if (length >= sizeof(crash_path))
        length = sizeof(crash_path) - 1;
    std::memcpy(crash_path, path, length);
    crash_path[length] = '\0';

    stack_t stack = {};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof(alternate_stack);
    ::sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_handler = on_fatal_signal;
    // SA_RESETHAND restores the default action on entry, so the same signal raised within the
    // handler cannot start it again.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : fatal_signals)
        ::sigaction(s, &action, nullptr);
}
