#pragma once

#include <cstdint>

// A log line that may repeat without end (a script or a peer asking again and again) goes
// out at most once a second: the occurrences in between are counted, so that the line that
// goes out can say how many it stands for.
class mm_log_interval
{
public:
    static constexpr uint32_t interval_ms = 1000;

    using clock_t = uint32_t (*)();
    // Milliseconds (wrapping); the real clock when null.
    clock_t clock = nullptr;

    // One occurrence. True when its line is to be written now; `count` is then the number of
    // occurrences the line stands for: this one and those held back since the last line.
    bool pass(uint32_t& count);

private:
    bool started_ = false;
    uint32_t last_ms_ = 0;
    uint32_t held_ = 0;
};
