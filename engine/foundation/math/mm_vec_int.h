#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// Integer vectors of the tile and voxel grids. Sums and products wrap around at 32 bits.
struct mm_vec2_s32
{
    int32_t x = 0;
    int32_t y = 0;
};

struct mm_vec3_s32
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

// Wrap-around arithmetic without signed overflow.
inline int32_t math_s32_wrap_add(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}

inline int32_t math_s32_wrap_sub(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) - uint32_t(b));
}

inline int32_t math_s32_wrap_mul(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) * uint32_t(b));
}

inline mm_vec2_s32& math_vec2_s32_make(mm_vec2_s32& out, int32_t x, int32_t y)
{
    out = {x, y};
    return out;
}

inline mm_vec3_s32& math_vec3_s32_make(mm_vec3_s32& out, int32_t x, int32_t y, int32_t z)
{
    out = {x, y, z};
    return out;
}

inline mm_vec2_s32& math_vec2_s32_add(mm_vec2_s32& out, const mm_vec2_s32& a, const mm_vec2_s32& b)
{
    out = {math_s32_wrap_add(a.x, b.x), math_s32_wrap_add(a.y, b.y)};
    return out;
}

inline mm_vec3_s32& math_vec3_s32_add(mm_vec3_s32& out, const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    out = {math_s32_wrap_add(a.x, b.x), math_s32_wrap_add(a.y, b.y), math_s32_wrap_add(a.z, b.z)};
    return out;
}

inline mm_vec3_s32& math_vec3_s32_sub(mm_vec3_s32& out, const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    out = {math_s32_wrap_sub(a.x, b.x), math_s32_wrap_sub(a.y, b.y), math_s32_wrap_sub(a.z, b.z)};
    return out;
}

inline mm_vec3_s32& math_vec3_s32_mul(mm_vec3_s32& out, const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    out = {math_s32_wrap_mul(a.x, b.x), math_s32_wrap_mul(a.y, b.y), math_s32_wrap_mul(a.z, b.z)};
    return out;
}

// Component-wise minimum and maximum.
inline mm_vec3_s32& math_vec3_s32_min(mm_vec3_s32& out, const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    out = {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    return out;
}

inline mm_vec3_s32& math_vec3_s32_max(mm_vec3_s32& out, const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    out = {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    return out;
}

// Truncates toward zero. n must not be 0; the one overflowing quotient (INT32_MIN / -1)
// wraps to INT32_MIN.
inline int32_t math_s32_div(int32_t a, int32_t n)
{
    return n == -1 ? math_s32_wrap_sub(0, a) : a / n;
}

inline mm_vec3_s32& math_vec3_s32_div(mm_vec3_s32& out, const mm_vec3_s32& v, int32_t n)
{
    out = {math_s32_div(v.x, n), math_s32_div(v.y, n), math_s32_div(v.z, n)};
    return out;
}

inline mm_vec3_s32& math_vec3_s32_add_assign(mm_vec3_s32& v, const mm_vec3_s32& w)
{
    return math_vec3_s32_add(v, v, w);
}

inline bool math_vec3_s32_equal(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline bool math_vec3_s32_not_equal(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return !math_vec3_s32_equal(a, b);
}

inline mm_vec3& math_vec3_from_vec3_s32(mm_vec3& out, const mm_vec3_s32& v)
{
    out = {float(v.x), float(v.y), float(v.z)};
    return out;
}

// Exact cosine and sine of n quarter turns: -1, 0 or 1.
inline int32_t math_quarter_turn_cos(int32_t n)
{
    int32_t r = n % 4;
    return r == 0 ? 1 : (r == 2 || r == -2) ? -1 : 0;
}

inline int32_t math_quarter_turn_sin(int32_t n)
{
    int32_t r = n % 4;
    return (r == 1 || r == -3) ? 1 : (r == 3 || r == -1) ? -1 : 0;
}
