#pragma once

#include <cstdint>

// Truncates toward zero like a C cast, but values beyond the 32-bit range saturate and a NaN
// gives 0, so odd inputs (huge coordinates, infinities) never reach undefined behaviour.
inline int32_t math_trunc_to_s32(double x)
{
    if (!(x == x))
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return int32_t(x);
}
