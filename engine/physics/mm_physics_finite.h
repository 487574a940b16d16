#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cmath>

// The scene refuses commands that carry NaN or infinity: the library does not guard
// against them, and one such value spreads through a body's island and its broadphase.
// The host refuses requests that carry them for the same reason.

inline bool physics_finite(float v)
{
    return std::isfinite(v);
}

inline bool physics_finite(double v)
{
    return std::isfinite(v);
}

inline bool physics_finite(const mm_vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool physics_finite(const mm_vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool physics_finite(const mm_vec3_f64& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool physics_finite(const mm_quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline bool physics_finite(const mm_mat4& m)
{
    for (float v : m.m)
    {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

inline bool physics_finite(const mm_mat4_f64& m)
{
    for (double v : m.m)
    {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

template <typename... T>
bool physics_all_finite(const T&... values)
{
    return (physics_finite(values) && ...);
}
