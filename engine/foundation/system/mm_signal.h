#pragma once

#include <condition_variable>

// A condition to wait on. The mutex that goes with it is always a separate member of the
// owner (a task, a task worker).
class mm_signal
{
public:
    mm_signal() = default;
    virtual ~mm_signal() = default;
    mm_signal(const mm_signal&) = delete;
    mm_signal& operator=(const mm_signal&) = delete;

    std::condition_variable condition;
};
