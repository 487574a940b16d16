/*
 * Composes, takes apart and converts 4 x 4 float transforms. The set operations replace the upper
 * 3 x 3 and leave the translation and the bottom row alone, so rotation and position can be
 * written in either order.
 */
#include "engine/foundation/math/mm_mat4.h"

#include <cmath>

mm_mat4 math_mat4_mul(const mm_mat4& a, const mm_mat4& b)
{
    mm_mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[4 * c + row] = a.m[row] * b.m[4 * c] + a.m[4 + row] * b.m[4 * c + 1] +
                               a.m[8 + row] * b.m[4 * c + 2] + a.m[12 + row] * b.m[4 * c + 3];
    return r;
}

mm_vec3 math_mat4_inverse_transform_point(const mm_mat4& m, const mm_vec3& v)
{
    // The whole inverse is worked out on each call; for many points under one matrix, invert once
    // and use math_mat4_transform_point.
    return math_mat4_transform_point(math_mat4_inverse(m), v);
}

mm_mat4 math_mat4_from_array_transposed(const mm_mat4& m)
{
    mm_mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            r.m[4 * c + row] = m.m[4 * row + c];
    return r;
}

mm_mat3 math_mat3_from_mat4(const mm_mat4& m)
{
    // Skips elements 3, 7 and 11, the bottom row.
    return {{m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]}};
}

void math_mat4_set_rotation(mm_mat4& m, const mm_mat3& r)
{
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m.m[4 * c + row] = r.m[3 * c + row];
}

void math_mat4_copy_rotation(mm_mat4& m, const mm_mat4& source)
{
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m.m[4 * c + row] = source.m[4 * c + row];
}

void math_mat4_set_euler(mm_mat4& m, float x, float y, float z)
{
    mm_mat3 r;
    math_mat3_from_euler(r, x, y, z);
    math_mat4_set_rotation(m, r);
}

void math_mat4_set_scale(mm_mat4& m, float sx, float sy, float sz)
{
    // Replaces the rotation rather than multiplying it, so a scale set after a rotation discards
    // it.
    math_mat4_set_rotation(m, {{sx, 0.0f, 0.0f, 0.0f, sy, 0.0f, 0.0f, 0.0f, sz}});
}

void math_mat4_set_scale_uniform(mm_mat4& m, float s)
{
    math_mat4_set_scale(m, s, s, s);
}

void math_mat4_to_euler(const mm_mat4& m, float& out_y, float& out_x, float& out_z)
{
    // Rounding in composed rotations can push the element just past 1; clamp so the pitch
    // stays +-pi/2 instead of becoming NaN.
    float s = -m.m[2];
    s = s > -1.0f ? (s < 1.0f ? s : 1.0f) : -1.0f;
    out_y = float(std::asin(double(s)));
    // With the layout of math_mat3_from_euler these elements are cos y · sin x and cos y · cos x,
    // so cos y cancels; z works the same way. At y = +-pi/2 both are near zero and x and z can no
    // longer be told apart.
    out_x = float(std::atan2(double(m.m[6]), double(m.m[10])));
    out_z = float(std::atan2(double(m.m[1]), double(m.m[0])));
}

void math_mat4_view_from_basis(mm_mat4& m, const mm_vec3& eye, const mm_vec3& forward,
                               const mm_vec3& up, const mm_vec3& right)
{
    mm_vec3 back;
    math_vec3_negate(back, forward);
    const mm_vec3* rows[3] = {&right, &up, &back};
    // Sets the bottom row to 0, 0, 0, 1. The eye, up and right vectors are read after this, so
    // they must not refer into m.
    m = mm_mat4{};
    for (int i = 0; i < 3; ++i)
    {
        m.m[i] = rows[i]->x;
        m.m[4 + i] = rows[i]->y;
        m.m[8 + i] = rows[i]->z;
        // Row · p - row · eye is zero at p = eye, which puts the eye at the origin.
        m.m[12 + i] = -math_vec3_dot(*rows[i], eye);
    }
}
