/*
 * Walks a string by code point and measures UTF-8 lengths. Forward steps rely on the lead byte
 * alone, while backward steps look for a byte that is not a continuation, so on malformed text the
 * two may stop at different offsets.
 */
#include "engine/foundation/text/mm_string_utf8_iterator.h"

namespace
{

// Bytes of the sequence that a lead byte starts; anything below 0xE0 that is not ASCII
// (a stray continuation byte too) counts as a two-byte lead.
bool is_continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

uint32_t sequence_length(unsigned lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

} // namespace

uint32_t mm_string_utf8_iterator::get_code_point() const
{
    // A zero byte in the text gives 0 too, so only at_end() tells the end.
    if (at_end())
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(string->c_str()) + offset;
    uint32_t n = sequence_length(b[0]);
    if (n > string->length - offset)
        return 0xFFFD;
    switch (n)
    {
    case 1:
        return b[0];
    case 2:
        return (b[0] & 0x1Fu) << 6 | (b[1] & 0x3Fu);
    case 3:
        return (b[0] & 0x0Fu) << 12 | (b[1] & 0x3Fu) << 6 | (b[2] & 0x3Fu);
    default:
        return (b[0] & 0x07u) << 18 | (b[1] & 0x3Fu) << 12 | (b[2] & 0x3Fu) << 6 | (b[3] & 0x3Fu);
    }
}

void mm_string_utf8_iterator::advance()
{
    if (at_end())
        return;
    uint32_t n = sequence_length(static_cast<unsigned char>(string->c_str()[offset]));
    uint32_t rest = string->length - offset;
    // A sequence cut off by the end moves to the end exactly, never past it.
    offset += n < rest ? n : rest;
}

void mm_string_utf8_iterator::retreat()
{
    if (offset == 0)
        return;
    if (offset > string->length)
        offset = string->length;
    const char* b = string->c_str();
    uint32_t start = offset - 1;
    // Three steps suffice for a four-byte sequence, and they bound the walk through stray
    // continuation bytes.
    for (uint32_t steps = 0; steps < 3 && start > 0 && is_continuation(b[start]); ++steps)
        --start;
    offset = start;
}

uint32_t utf8_whole_prefix_length(const mm_string& text, uint32_t max_bytes)
{
    if (max_bytes >= text.length)
        return text.length;
    // The byte just past the prefix must start a code point.
    const char* b = text.c_str();
    uint32_t end = max_bytes;
    // For 61 E2 82 AC and max_bytes 3, end goes 3, 2, 1 and stops at the lead E2, leaving one
    // whole character.
    for (uint32_t steps = 0; steps < 3 && end > 0 && is_continuation(b[end]); ++steps)
        --end;
    return end;
}

uint32_t utf8_encoded_length(uint32_t code_point)
{
    if (code_point < 0x80)
        return 1;
    if (code_point < 0x800)
        return 2;
    // Surrogates count as 0 here, though append_code_point writes three bytes for them.
    if (code_point >= 0xD800 && code_point <= 0xDFFF)
        return 0;
    if (code_point < 0x10000)
        return 3;
    return code_point <= 0x10FFFF ? 4 : 0;
}
