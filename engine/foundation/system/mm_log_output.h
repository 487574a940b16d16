#pragma once

#include <cstdint>

// A sink for log lines: the debug logger and the developer overlay derive from it.
class mm_log_output
{
public:
    virtual ~mm_log_output() = default;
    virtual void write(int32_t level, const char* text) = 0;
    // The text kept by the sink; none by default.
    virtual const char* get_text() { return ""; }
};

// Lines of this level are the ones kept in the log file.
constexpr int32_t log_level_file = 3;

// The process's current log output (not owned; null for none). Set on the main thread;
// any thread may read it.
void log_output_set_current(mm_log_output* output);
mm_log_output* log_output_get_current();
// Writes to the current output, when there is one.
void log_output_write(int32_t level, const char* text);
