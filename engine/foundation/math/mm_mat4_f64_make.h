#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

// Whole placement matrices made in one expression, for chains of parts (a moving part
// placed, turned and moved again). Each is the identity apart from what it names.

inline mm_mat4_f64 math_mat4_f64_make_translation(const mm_vec3_f64& at)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = at;
    return m;
}

inline mm_mat4_f64 math_mat4_f64_make_translation(double x, double y, double z)
{
    return math_mat4_f64_make_translation(mm_vec3_f64{x, y, z});
}

inline mm_mat4_f64 math_mat4_f64_make_rotation_x(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_x(m, angle);
    return m;
}

inline mm_mat4_f64 math_mat4_f64_make_rotation_y(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, angle);
    return m;
}

inline mm_mat4_f64 math_mat4_f64_make_rotation_z(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_z(m, angle);
    return m;
}
