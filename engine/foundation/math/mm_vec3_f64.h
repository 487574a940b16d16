/*
 * Double-precision counterpart of the float vectors, with conversions both ways. Results come back
 * through a reference to the written vector, so calls can be nested. The arithmetic forms finish
 * computing before they assign, so out may be one of the inputs. Length, distance and normalising
 * build on the dot product.
 */
#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cmath>

// Double-precision vector for world positions; computes in double throughout.
struct mm_vec3_f64
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline void math_vec3_f64_zero(mm_vec3_f64& v)
{
    v = {0.0, 0.0, 0.0};
}

inline mm_vec3_f64& math_vec3_f64_make(mm_vec3_f64& out, double x, double y, double z)
{
    out = {x, y, z};
    return out;
}

inline mm_vec3_f64& math_vec3_f64_copy(mm_vec3_f64& out, const mm_vec3_f64& v)
{
    out = v;
    return out;
}

inline mm_vec3_f64& math_vec3_f64_add_assign(mm_vec3_f64& v, const mm_vec3_f64& w)
{
    v.x += w.x;
    v.y += w.y;
    v.z += w.z;
    return v;
}

inline mm_vec3_f64& math_vec3_f64_sub_assign(mm_vec3_f64& v, const mm_vec3_f64& w)
{
    v.x -= w.x;
    v.y -= w.y;
    v.z -= w.z;
    return v;
}

inline mm_vec3_f64& math_vec3_f64_mul_assign_scalar(mm_vec3_f64& v, double s)
{
    v.x *= s;
    v.y *= s;
    v.z *= s;
    return v;
}

// s is a copy, so passing a component of v divides all three by its old value. There is no test
// for zero.
inline mm_vec3_f64& math_vec3_f64_div_assign_scalar(mm_vec3_f64& v, double s)
{
    v.x /= s;
    v.y /= s;
    v.z /= s;
    return v;
}

inline double math_vec3_f64_dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline double math_vec3_f64_length(const mm_vec3_f64& v)
{
    // Squares are summed in double, so any vector widened from finite floats has a finite length
    // here.
    return std::sqrt(math_vec3_f64_dot(v, v));
}

// A length that is not above 0 (zero or NaN) gives the first axis.
inline mm_vec3_f64& math_vec3_f64_normalize(mm_vec3_f64& v)
{
    double length = math_vec3_f64_length(v);
    if (length > 0.0)
    {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
    else
    {
        v = {1.0, 0.0, 0.0};
    }
    return v;
}

inline mm_vec3_f64& math_vec3_f64_add(mm_vec3_f64& out, const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    out = {a.x + b.x, a.y + b.y, a.z + b.z};
    return out;
}

inline mm_vec3_f64& math_vec3_f64_sub(mm_vec3_f64& out, const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    out = {a.x - b.x, a.y - b.y, a.z - b.z};
    return out;
}

// Avoids the square root; compare it with a squared radius, for example 25 for a distance of 5.
inline double math_vec3_f64_distance_squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    mm_vec3_f64 d;
    math_vec3_f64_sub(d, b, a);
    return math_vec3_f64_dot(d, d);
}

inline double math_vec3_f64_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return std::sqrt(math_vec3_f64_distance_squared(a, b));
}

inline mm_vec3_f64& math_vec3_f64_cross(mm_vec3_f64& out, const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    // Follows the same order as the float version: x cross y is +z, and swapping the inputs flips
    // the sign.
    out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return out;
}

mm_vec3_f64& math_vec3_f64_rotate_z(mm_vec3_f64& out, const mm_vec3_f64& v, double angle);

inline mm_vec3_f64& math_vec3_f64_min(mm_vec3_f64& out, const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    // A comparison with NaN is false and picks b. When growing a box, passing the point as a and
    // the running bound as b therefore keeps the bound if the point holds a NaN; math_vec3_f64_max
    // behaves alike.
    out = {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    return out;
}

inline mm_vec3_f64& math_vec3_f64_max(mm_vec3_f64& out, const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    out = {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    return out;
}

inline mm_vec3_f64& math_vec3_f64_mul_scalar(mm_vec3_f64& out, const mm_vec3_f64& v, double s)
{
    out = {v.x * s, v.y * s, v.z * s};
    return out;
}

inline mm_vec3_f64& math_vec3_f64_scalar_mul(mm_vec3_f64& out, double s, const mm_vec3_f64& v)
{
    out = {s * v.x, s * v.y, s * v.z};
    return out;
}

inline mm_vec3_f64& math_vec3_f64_div_scalar(mm_vec3_f64& out, const mm_vec3_f64& v, double s)
{
    out = {v.x / s, v.y / s, v.z / s};
    return out;
}

inline mm_vec3_f64& math_vec3_f64_negate(mm_vec3_f64& out, const mm_vec3_f64& v)
{
    out = {-v.x, -v.y, -v.z};
    return out;
}

inline mm_vec3_f64& math_vec3_f64_from_vec3(mm_vec3_f64& out, const mm_vec3& v)
{
    // Each float converts to double exactly, so going back to float restores the same value.
    out = {double(v.x), double(v.y), double(v.z)};
    return out;
}

inline mm_vec3& math_vec3_from_vec3_f64(mm_vec3& out, const mm_vec3_f64& v)
{
    // Rounds to float's 24 significant bits: 16777217.0 becomes 16777216.0f. Subtracting a nearby
    // origin in double first keeps the detail of distant positions.
    out = {float(v.x), float(v.y), float(v.z)};
    return out;
}

// (b - a) x t + a per component, in double with t widened.
inline mm_vec3_f64& math_vec3_f64_lerp(mm_vec3_f64& out, const mm_vec3_f64& a, const mm_vec3_f64& b, float t)
{
    // Widening keeps the float's own value, so t = 0.1f between 0 and 1000000 gives about
    // 100000.0015. t is not clamped.
    const double s = double(t);
    out = {(b.x - a.x) * s + a.x, (b.y - a.y) * s + a.y, (b.z - a.z) * s + a.z};
    return out;
}

// Each component to the nearest multiple of step (halves upwards).
mm_vec3_f64& math_vec3_f64_snap(mm_vec3_f64& out, const mm_vec3_f64& v, double step);
