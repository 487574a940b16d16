#include "engine/foundation/system/mm_clock.h"

#include <ctime>

namespace
{
// The monotonic clock stands for the performance counter, at 1,000,000,000 counts a second.
constexpr uint64_t counter_frequency = 1000000000ull;

int64_t read_counter()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000ll + ts.tv_nsec;
}
}

uint64_t get_time_ns()
{
    static const uint64_t frequency = counter_frequency;
    return uint64_t(double(read_counter()) / double(frequency) * 1000000000.0);
}

uint32_t get_time_ms()
{
    return get_time_ms_at(get_time_ns());
}

uint32_t get_time_ms_at(uint64_t time_ns)
{
    // One reading serves both the base and the result, so the first call is exactly 0.
    uint64_t now_ms = time_ns / 1000000ull;
    static const uint64_t base = now_ms;
    return uint32_t(now_ms) - uint32_t(base);
}

uint32_t get_calendar_seconds()
{
    return uint32_t(std::time(nullptr));
}

uint64_t get_process_cpu_time_ns()
{
    timespec ts;
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0)
        return 0;
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}
