#pragma once

#include <cstdint>

// max(value, lo) is value only when value > lo and min(x, hi) is x only when x < hi, so a
// NaN becomes lo (hi when lo >= hi) and lo > hi gives hi.
inline void math_clamp_f32(float& value, float lo, float hi)
{
    float x = value > lo ? value : lo;
    value = x < hi ? x : hi;
}

inline void math_clamp_f64(double& value, double lo, double hi)
{
    double x = value > lo ? value : lo;
    value = x < hi ? x : hi;
}

// min(max(value, lo), hi), unsigned: lo > hi gives hi.
inline void math_clamp_u32(uint32_t& value, uint32_t lo, uint32_t hi)
{
    uint32_t x = value > lo ? value : lo;
    value = x < hi ? x : hi;
}

inline float math_min_f32(float a, float b)
{
    return a < b ? a : b;
}

inline float math_max_f32(float a, float b)
{
    return a > b ? a : b;
}

inline double math_min_f64(double a, double b)
{
    return a < b ? a : b;
}

inline double math_max_f64(double a, double b)
{
    return a > b ? a : b;
}

inline int32_t math_max_int(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

// a + (b - a) × t in single precision; t is not clamped.
inline float math_lerp_f32(const float& a, const float& b, float t)
{
    return a + (b - a) * t;
}
