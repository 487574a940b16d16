#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

// For the life of the object no file of this process may grow past `bytes`: a write beyond
// fails as on a full disk (the signal it would raise is ignored). The limit and the signal's
// handler are put back after.
class test_file_size_limit
{
public:
    explicit test_file_size_limit(uint64_t bytes)
    {
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = rlim_t(bytes);
        m_set = m_set && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~test_file_size_limit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    test_file_size_limit(const test_file_size_limit&) = delete;
    test_file_size_limit& operator=(const test_file_size_limit&) = delete;

    // Whether the limit holds.
    bool active() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};
