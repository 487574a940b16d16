#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstddef>
#include <string>
#include <string_view>

// Text that came from outside (an addon, a vehicle file, a script, a peer) as a log line
// carries it. Control bytes other than tab, line feeds and carriage returns included, go
// out as \xNN: the text can then neither break the line into lines that pass for the
// game's own nor send a terminal control sequence to the console, and nothing of it is
// dropped.

// Whether the byte goes out as \xNN.
constexpr bool log_text_byte_is_escaped(unsigned char byte)
{
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
}

// Writes the escaped form of `text` into `out`, whole escapes only, up to `capacity`
// bytes (no terminator). Gives the bytes written; `consumed` is how much of the text they
// hold, `length` when all of it fitted.
std::size_t log_text_escape(const char* text, std::size_t length, char* out, std::size_t capacity,
                            std::size_t& consumed);

// The escaped form of the whole text.
std::string log_text_escaped(std::string_view text);
std::string log_text_escaped(const mm_string& text);
