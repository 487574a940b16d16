#pragma once

#include <cstddef>
#include <cstdint>

// What one script may write to the console through debug.log. Every peer runs every
// vehicle's scripts and the host runs its addons' scripts, written by others, so a script
// could otherwise fill the console and the log file: a line is cut
// after max_line_bytes and marked, and at most max_lines_per_window lines are written in each
// window of window_ms; the lines past that are dropped and counted, and the count is written
// as one line once the window has passed (or the script closes).
// The text goes out escaped as every log line carrying outside text (mm_log_text.h), so one
// call is one line.
class c_lua_debug_log
{
public:
    static constexpr uint32_t max_line_bytes = 256;
    static constexpr uint32_t max_lines_per_window = 64;
    static constexpr uint32_t window_ms = 1000;
    static constexpr char cut_marker[] = " [cut]";

    using clock_t = uint32_t (*)();
    // Milliseconds (wrapping); the real clock when null.
    clock_t clock = nullptr;

    // One debug.log call.
    void write(const char* text, std::size_t length);
    // Writes the count of lines dropped in a window that has passed, if any; with `now`
    // set, whether or not the window has passed (the script goes).
    void report_dropped(bool now = false);

    // Lines dropped and not reported yet.
    uint32_t dropped() const { return dropped_; }

private:
    uint32_t time() const;
    void write_dropped_line();

    uint32_t window_start_ms_ = 0;
    bool window_open_ = false;
    uint32_t written_ = 0;
    uint32_t dropped_ = 0;
};
