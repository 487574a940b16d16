#pragma once

#include <ctime>

// Seconds on one of the system's clocks: a thread's or the process's CPU time, where wall
// time on a loaded machine counts other programs' turns as well.
inline double clock_seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
