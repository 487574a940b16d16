/*
 * Plain float vectors and the free functions that work on them. Functions with an out parameter
 * return it by reference, so one call can be the argument of another. The arithmetic ones compute
 * their whole result before assigning it, so out may also be an input. Scalars are neither checked
 * nor clamped.
 */
#pragma once

#include <cmath>

// Single-precision vectors. Sines, cosines and square roots are taken in double precision
// and rounded to float so results do not depend on the float maths library.
struct mm_vec2
{
    float x = 0.0f;
    float y = 0.0f;
};

struct mm_vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct mm_vec4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

// A negative x gives NaN, which the normalise functions treat like a zero length.
inline float math_sqrt_f32(float x)
{
    return float(std::sqrt(double(x)));
}

// mm_vec2

inline mm_vec2& math_vec2_make(mm_vec2& out, float x, float y)
{
    out.x = x;
    out.y = y;
    return out;
}

inline void math_vec2_zero(mm_vec2& v)
{
    v.x = 0.0f;
    v.y = 0.0f;
}

inline mm_vec2& math_vec2_copy(mm_vec2& out, const mm_vec2& v)
{
    out = v;
    return out;
}

inline mm_vec2 math_vec2_get(const mm_vec2& v)
{
    return v;
}

inline float math_vec2_length_squared(const mm_vec2& v)
{
    return v.x * v.x + v.y * v.y;
}

// Always leaves a usable direction for a zero or NaN length by falling back to (1, 0). The seeded
// noise relies on this when a sample lies on a cell corner.
inline mm_vec2& math_vec2_normalize(mm_vec2& v)
{
    float length = math_sqrt_f32(math_vec2_length_squared(v));
    if (length > 0.0f)
    {
        v.x /= length;
        v.y /= length;
    }
    else
    {
        v = {1.0f, 0.0f};
    }
    return v;
}

// Angle from a to b (both unit length) in [-pi, pi]; ties, including a == b, give the
// negative angle.
float math_vec2_signed_angle(const mm_vec2& a, const mm_vec2& b);

inline mm_vec2& math_vec2_add(mm_vec2& out, const mm_vec2& a, const mm_vec2& b)
{
    out = {a.x + b.x, a.y + b.y};
    return out;
}

inline mm_vec2& math_vec2_sub(mm_vec2& out, const mm_vec2& a, const mm_vec2& b)
{
    out = {a.x - b.x, a.y - b.y};
    return out;
}

// mm_vec3

inline mm_vec3& math_vec3_make(mm_vec3& out, float x, float y, float z)
{
    out = {x, y, z};
    return out;
}

inline mm_vec3& math_vec3_copy(mm_vec3& out, const mm_vec3& v)
{
    out = v;
    return out;
}

inline mm_vec3 math_vec3_get(const mm_vec3& v)
{
    return v;
}

inline mm_vec3& math_vec3_add_assign(mm_vec3& v, const mm_vec3& w)
{
    v.x += w.x;
    v.y += w.y;
    v.z += w.z;
    return v;
}

inline mm_vec3& math_vec3_mul_assign_scalar(mm_vec3& v, float s)
{
    v.x *= s;
    v.y *= s;
    v.z *= s;
    return v;
}

// s is passed by value, so a component of v can be the divisor and still divide all three by its
// old value. A zero s gives infinities or NaN.
inline mm_vec3& math_vec3_div_assign_scalar(mm_vec3& v, float s)
{
    v.x /= s;
    v.y /= s;
    v.z /= s;
    return v;
}

// Drops the height: z lands in the result's y, so (1, 2, 3) gives (1, 3).
inline mm_vec2 math_vec3_xz(const mm_vec3& v)
{
    return {v.x, v.z};
}

// Skips the square root, which is enough for comparing lengths. The squares are formed in float,
// so components beyond about 1.8e19 overflow to infinity.
inline float math_vec3_length_squared(const mm_vec3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

inline float math_vec3_length(const mm_vec3& v)
{
    return math_sqrt_f32(math_vec3_length_squared(v));
}

// A length that is not above 0 (zero or NaN) gives the first axis.
inline mm_vec3& math_vec3_normalize(mm_vec3& v)
{
    float length = math_vec3_length(v);
    // Components so small that their float squares underflow to zero also take the fallback.
    if (length > 0.0f)
    {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
    else
    {
        v = {1.0f, 0.0f, 0.0f};
    }
    return v;
}

inline float math_vec3_dot(const mm_vec3& a, const mm_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline mm_vec3& math_vec3_cross(mm_vec3& out, const mm_vec3& a, const mm_vec3& b)
{
    // The order matters: x cross y is +z, and swapping a and b negates the result. Parallel inputs
    // give zero.
    out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return out;
}

inline mm_vec3& math_vec3_add(mm_vec3& out, const mm_vec3& a, const mm_vec3& b)
{
    out = {a.x + b.x, a.y + b.y, a.z + b.z};
    return out;
}

inline mm_vec3& math_vec3_sub(mm_vec3& out, const mm_vec3& a, const mm_vec3& b)
{
    out = {a.x - b.x, a.y - b.y, a.z - b.z};
    return out;
}

inline float math_vec3_distance(const mm_vec3& a, const mm_vec3& b)
{
    mm_vec3 d;
    // Uses the reference returned by the subtraction, which points at the local d.
    return math_vec3_length(math_vec3_sub(d, b, a));
}

mm_vec3& math_vec3_rotate_x(mm_vec3& out, const mm_vec3& v, float angle);
mm_vec3& math_vec3_rotate_y(mm_vec3& out, const mm_vec3& v, float angle);

// Here out comes last, unlike in the functions around it. A t outside [0, 1] extrapolates: from 2
// to 6, t = 1.5 gives 8. At t = 1 the result is a + (b - a), which may differ from b in the last
// bit.
inline mm_vec3& math_vec3_lerp(const mm_vec3& a, const mm_vec3& b, float t, mm_vec3& out)
{
    out = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    return out;
}

inline mm_vec3& math_vec3_mul_scalar(mm_vec3& out, const mm_vec3& v, float s)
{
    out = {v.x * s, v.y * s, v.z * s};
    return out;
}

// Gives the same values as math_vec3_mul_scalar; just the argument order differs.
inline mm_vec3& math_vec3_scalar_mul(mm_vec3& out, float s, const mm_vec3& v)
{
    out = {s * v.x, s * v.y, s * v.z};
    return out;
}

// Multiplies component by component, as for a scale per axis; this is neither the dot nor the
// cross product.
inline mm_vec3& math_vec3_mul(mm_vec3& out, const mm_vec3& a, const mm_vec3& b)
{
    out = {a.x * b.x, a.y * b.y, a.z * b.z};
    return out;
}

inline mm_vec3& math_vec3_div_scalar(mm_vec3& out, const mm_vec3& v, float s)
{
    out = {v.x / s, v.y / s, v.z / s};
    return out;
}

inline mm_vec3& math_vec3_negate(mm_vec3& out, const mm_vec3& v)
{
    // A zero component becomes negative zero, which still compares equal to zero.
    out = {-v.x, -v.y, -v.z};
    return out;
}

// mm_vec4

inline mm_vec4& math_vec4_make(mm_vec4& out, float x, float y, float z, float w)
{
    out = {x, y, z, w};
    return out;
}

inline mm_vec4& math_vec4_copy(mm_vec4& out, const mm_vec4& v)
{
    out = v;
    return out;
}
