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

// Truncates toward zero into the unsigned range: negatives give 0, values beyond the range
// saturate, and a NaN gives the largest value, so a distance that is not a number counts as
// the farthest there is.
inline uint32_t math_trunc_to_u32_saturating(double x)
{
    if (!(x == x) || x >= 4294967295.0)
        return UINT32_MAX;
    if (x <= 0.0)
        return 0;
    return uint32_t(x);
}

// A count or an amount: truncated toward zero within 0 to 4294967295, a NaN giving 0.
inline uint32_t math_trunc_to_u32_count(double x)
{
    if (!(x > 0.0))
        return 0;
    return math_trunc_to_u32_saturating(x);
}

inline uint64_t math_trunc_to_u64_saturating(double x)
{
    if (!(x == x) || x >= 18446744073709551616.0)
        return UINT64_MAX;
    if (x <= 0.0)
        return 0;
    return uint64_t(x);
}
