#pragma once

#include <cstdint>

// Monotonic time in nanoseconds since an arbitrary origin.
uint64_t get_time_ns();
// Milliseconds since the first call of this function; the first call returns 0 and the
// value wraps after 2^32 ms, so callers compare times by unsigned subtraction.
uint32_t get_time_ms();
