#pragma once

#include <unistd.h>
#include <utility>

// An open file descriptor that closes itself; -1 holds nothing.
class mm_file_handle
{
public:
    mm_file_handle() = default;
    explicit mm_file_handle(int descriptor) : m_fd(descriptor) {}
    mm_file_handle(mm_file_handle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    mm_file_handle& operator=(mm_file_handle&& other) noexcept
    {
        if (this != &other)
        {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    mm_file_handle(const mm_file_handle&) = delete;
    mm_file_handle& operator=(const mm_file_handle&) = delete;
    ~mm_file_handle() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(m_fd, -1); }
    // Closes the descriptor; false when the close reported an error (a write may be lost).
    bool reset()
    {
        if (m_fd < 0)
            return true;
        bool closed = ::close(std::exchange(m_fd, -1)) == 0;
        return closed;
    }

private:
    int m_fd = -1;
};
