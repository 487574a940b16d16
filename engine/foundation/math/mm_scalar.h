#pragma once

#include <cmath>

// (v - a) / (b - a) clamped to [0, 1]; a NaN gives 0 and a = b gives 1 above a, 0 otherwise.
inline float math_inverse_lerp_clamped(float v, float a, float b)
{
    float x = (v - a) / (b - a);
    return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
}

inline double math_inverse_lerp_clamped_f64(double v, double a, double b)
{
    double x = (v - a) / (b - a);
    return x > 0.0 ? (x < 1.0 ? x : 1.0) : 0.0;
}

// v, or the fallback when v is infinite or not a number (a value read from a file).
inline float math_finite_or(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

// v clamped to [low, high]; a value not above low, NaN included, gives low.
inline float math_clamp_or_low(float v, float low, float high)
{
    return v > low ? (v < high ? v : high) : low;
}

// a + (b - a) x t in double, t widened: t = 1 gives a + (b - a), which may differ from b
// in the last bit.
inline double math_lerp_f64(double a, double b, float t)
{
    return a + (b - a) * double(t);
}

// x when finite (zero, subnormal or normal), else 0.
inline float math_float_or_zero(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}
