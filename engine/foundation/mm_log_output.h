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
