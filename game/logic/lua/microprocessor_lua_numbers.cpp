/*
 * Converts script numbers to integers by checking and wrapping them as doubles, so each cast from
 * double gets a value in range.
 */
#include "game/logic/lua/microprocessor_lua_api.h"

#include <cmath>

uint32_t script_number_to_u32(double value)
{
    if (!std::isfinite(value))
        return 0;
    double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    // std::fmod keeps the dividend's sign, so -1 stays -1 until adding 2^32 makes it 4294967295.
    if (wrapped < 0.0)
        wrapped += 4294967296.0;
    return uint32_t(wrapped);
}

uint8_t script_number_to_u8(double value)
{
    return uint8_t(script_number_to_u32(value));
}

int32_t script_number_sign(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    return t > 0.0 ? 1 : t < 0.0 ? -1 : 0;
}

uint32_t script_circle_segments(double radius)
{
    const double half = std::fabs(radius) / 2.0;
    if (!(half >= 8.0)) // NaN too
        return 8;
    if (half >= 16.0)
        return 16;
    return uint32_t(half);
}
