#include "game/logic/nodes/composite/microprocessor_composite_channel.h"

#include <cmath>

namespace
{

// The wired number as a zero-based index before the limit. A rounded value that has no
// signed 32-bit form (NaN included) counts as the lowest one, and taking 1 from that wraps
// to the highest, so such numbers pick the last channel; the conversion and the wrap are
// spelt out because the plain forms are undefined there.
int32_t variable_index(float number)
{
    return int32_t(uint32_t(microprocessor_channel_number(number)) - 1u);
}

} // namespace

int32_t microprocessor_channel_number(float number)
{
    const float rounded = std::floor(number + 0.5f);
    const bool fits = rounded >= -2147483648.0f && rounded < 2147483648.0f;
    return fits ? int32_t(rounded) : INT32_MIN;
}

uint32_t microprocessor_composite_channel(int32_t setting, float wired_number)
{
    const int32_t index = setting >= 0 ? setting : variable_index(wired_number);
    if (index < 0)
        return 0;
    return index > 31 ? 31u : uint32_t(index);
}
