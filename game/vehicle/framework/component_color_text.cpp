#include "game/vehicle/framework/component_color_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

uint32_t component_color_value(const mm_color8& color)
{
    return uint32_t(color.r) << 24 | uint32_t(color.g) << 16 | uint32_t(color.b) << 8 | uint32_t(color.a);
}

mm_color8 component_color_from_value(uint32_t value)
{
    return mm_color8{uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

namespace
{

// The value of every byte as a hexadecimal digit; 16 for a byte that is none.
constexpr auto hex_digit_values = [] {
    std::array<uint8_t, 256> values{};
    for (uint32_t c = 0; c < 256; ++c)
        values[c] = c >= '0' && c <= '9'   ? uint8_t(c - '0')
                    : c >= 'A' && c <= 'F' ? uint8_t(c - 'A' + 10)
                    : c >= 'a' && c <= 'f' ? uint8_t(c - 'a' + 10)
                                           : 16;
    return values;
}();

// Adds the hexadecimal digits at the start of the text to `value`, up to the first other
// character; false when one stopped it. Every block reads four colours.
bool append_hex(const char* digits, std::size_t size, uint32_t& value)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        const uint32_t digit = hex_digit_values[uint8_t(digits[i])];
        if (digit > 15)
            return false;
        value = value << 4 | digit;
    }
    return true;
}

// The value of the hexadecimal digits at the start of the text (at most eight, so it fits),
// up to the first other character; 0 when there are none.
uint32_t parse_hex(const char* digits, std::size_t size)
{
    uint32_t value = 0;
    append_hex(digits, size, value);
    return value;
}

} // namespace

mm_string component_color_text(const mm_color8& color, bool white_as_x)
{
    uint32_t value = component_color_value(color);
    if (white_as_x && value == 0xFFFFFFFFu)
        return mm_string("x");
    char text[16];
    int length = std::snprintf(text, sizeof(text), "%X", value);
    // Values below 0x10 have one digit only: cut what is there.
    text[length > 2 ? length - 2 : 0] = '\0';
    return mm_string(text);
}

mm_color8 component_color_from_text(std::string_view text, bool x_is_white)
{
    if (x_is_white && text == "x")
        return component_color_from_value(0xFFFFFFFFu);
    // The text's first eight bytes, then as many of the appended "FF" as fit in eight.
    const std::size_t kept = std::min<std::size_t>(text.size(), 8);
    const std::size_t size = std::min<std::size_t>(text.size() + 2, 8);
    uint32_t value = 0;
    if (append_hex(text.data(), kept, value))
        for (std::size_t i = kept; i < size; ++i)
            value = value << 4 | 0xFu;
    return component_color_from_value(value);
}

mm_color8 component_color_from_plain_text(std::string_view text)
{
    return component_color_from_value(parse_hex(text.data(), std::min<std::size_t>(text.size(), 8)));
}
