#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

// The point p moved by v × s; the product is taken in single precision, as v is.
inline mm_vec3_f64 math_vec3_f64_offset(const mm_vec3_f64& p, const mm_vec3& v, float s = 1.0f)
{
    return {p.x + double(v.x * s), p.y + double(v.y * s), p.z + double(v.z * s)};
}
