#pragma once

#include <cstdint>

// Monotonic time in nanoseconds since an arbitrary origin.
uint64_t get_time_ns();
// Milliseconds since the first call of this function; the first call returns 0 and the
// value wraps after 2^32 ms, so callers compare times by unsigned subtraction.
uint32_t get_time_ms();
// What get_time_ms returns at the get_time_ns reading `time_ns`, for a caller that needs
// both from one reading of the clock.
uint32_t get_time_ms_at(uint64_t time_ns);
// The calendar time in whole seconds since 1970 (UTC): what seeds a session's random sequences,
// so that runs differ.
uint32_t get_calendar_seconds();
// The processor time all of the process's threads have used, in nanoseconds; 0 where the
// system does not give it.
uint64_t get_process_cpu_time_ns();
