#include "engine/foundation/lua/c_lua_debug_log.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/text/mm_log_text.h"

#include <cstdio>
#include <cstring>

uint32_t c_lua_debug_log::time() const
{
    return clock != nullptr ? clock() : get_time_ms();
}

void c_lua_debug_log::write(const char* text, std::size_t length)
{
    const uint32_t now = time();
    if (!window_open_ || now - window_start_ms_ >= window_ms)
    {
        if (dropped_ > 0)
            write_dropped_line();
        window_open_ = true;
        window_start_ms_ = now;
        written_ = 0;
    }
    if (written_ >= max_lines_per_window)
    {
        ++dropped_;
        return;
    }
    ++written_;

    constexpr std::size_t marker_length = sizeof(cut_marker) - 1;
    char line[max_line_bytes + marker_length + 1];
    // Line feeds are escaped too: one call is one line, so a script cannot flood the
    // console past the line budget or print lines that pass for the game's own.
    std::size_t consumed = 0;
    std::size_t used = log_text_escape(text, length, line, max_line_bytes, consumed);
    if (consumed < length)
    {
        std::memcpy(line + used, cut_marker, marker_length);
        used += marker_length;
    }
    line[used++] = '\n';
    std::fwrite(line, 1, used, stderr);
    std::fflush(stderr);
}

void c_lua_debug_log::report_dropped(bool now)
{
    if (dropped_ == 0)
        return;
    if (now || time() - window_start_ms_ >= window_ms)
        write_dropped_line();
}

void c_lua_debug_log::write_dropped_line()
{
    std::fprintf(stderr, "debug.log: %u lines dropped\n", dropped_);
    std::fflush(stderr);
    dropped_ = 0;
}
