#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Walks a string code point by code point (font layout, text input). Decoding is lenient,
// as text input needs: bytes are not validated, so a stray continuation byte or an
// overlong form still yields a value. It never reads past the text: a sequence cut off by
// the end yields U+FFFD, and advance() stops at the length.
struct mm_string_utf8_iterator
{
    const mm_string* string = nullptr;
    uint32_t offset = 0;

    explicit mm_string_utf8_iterator(const mm_string& text, uint32_t start = 0)
        : string(&text), offset(start)
    {
    }

    bool at_end() const { return offset >= string->length; }
    // The code point at `offset`; 0 at the end.
    uint32_t get_code_point() const;
    // Moves past the code point at `offset`.
    void advance();
    // Moves back to the start of the code point before `offset`: over at most three
    // continuation bytes to the byte before them. Nothing happens at the start.
    void retreat();
};

// The longest prefix of at most `max_bytes` bytes that does not end inside a code point
// (the text taken as valid UTF-8).
uint32_t utf8_whole_prefix_length(const mm_string& text, uint32_t max_bytes);
// The number of bytes of UTF-8 that encode the code point: 1 to 4; 0 for a code point that
// has no encoding in valid UTF-8 (a surrogate or above U+10FFFF).
uint32_t utf8_encoded_length(uint32_t code_point);
