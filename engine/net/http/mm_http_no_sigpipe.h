#pragma once

#include <csignal>
#include <mutex>

// The HTTP library writes to its sockets without MSG_NOSIGNAL, so a server that closes the
// connection while a request is still being written would end the whole process with
// SIGPIPE. Ignoring the signal turns that write into an EPIPE error, which fails the one
// request. Called before every client is made; the first call sets it for the process.
inline void http_ignore_broken_pipes()
{
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}
