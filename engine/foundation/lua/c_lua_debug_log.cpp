#include "engine/foundation/lua/c_lua_debug_log.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/text/mm_c_locale.h"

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
    std::size_t used = 0;
    std::size_t i = 0;
    for (; i < length; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // A line feed too: one call is one line, so a script cannot flood the console past
        // the line budget or print lines that pass for the game's own.
        const bool escaped = (byte < 0x20 && byte != '\t') || byte == 0x7F;
        const std::size_t size = escaped ? 4 : 1;
        if (used + size > max_line_bytes)
            break;
        if (escaped)
            used += size_t(mm_c_snprintf(line + used, 5, "\\x%02X", byte));
        else
            line[used++] = char(byte);
    }
    if (i < length)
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
