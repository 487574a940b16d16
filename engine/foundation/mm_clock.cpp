#include "engine/foundation/mm_clock.h"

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
    static const uint64_t base = get_time_ns() / 1000000ull;
    return uint32_t(get_time_ns() / 1000000ull) - uint32_t(base);
}
