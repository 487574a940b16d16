#include "game/vehicle/framework/component_color_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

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

// Hexadecimal digits up to the first other character; 0 when there are none.
uint32_t parse_hex(std::string_view digits)
{
    uint32_t value = 0;
    std::from_chars_result result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return result.ec == std::errc() ? value : 0;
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
        text = "FFFFFF";
    std::string digits(text.substr(0, 8));
    digits += "FF";
    digits.resize(std::min<std::size_t>(text.size() + 2, 8));
    return component_color_from_value(parse_hex(digits));
}

mm_color8 component_color_from_plain_text(std::string_view text)
{
    return component_color_from_value(parse_hex(text.substr(0, 8)));
}
