/*
 * Writes bytes as hexadecimal text.
 */
#include "engine/foundation/text/mm_string_hex.h"

mm_string string_hex_upper(const uint8_t* bytes, uint32_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    mm_string text;
    // From 2^30 bytes on, the digits exceed the longest text an mm_string holds, and push_back
    // ends in std::length_error.
    if (length < (1u << 30))
        text.reserve(length * 2);
    for (uint32_t i = 0; i < length; ++i)
    {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}
