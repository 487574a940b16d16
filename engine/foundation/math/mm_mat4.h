#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec.h"

// 4 x 4 single-precision matrix for render transforms, column-major: element (row r,
// column c) at index 4c + r, translation in elements 12 to 14. Default construction is the
// identity. The "set" operations write only the upper-left 3 x 3.
struct mm_mat4
{
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

inline mm_mat4 math_mat4_make_identity()
{
    return mm_mat4{};
}

inline void math_mat4_identity(mm_mat4& m)
{
    m = mm_mat4{};
}

inline void math_mat4_copy(mm_mat4& m, const mm_mat4& source)
{
    m = source;
}

// Elements 12 to 14, writable.
inline mm_vec3& math_mat4_translation(mm_mat4& m)
{
    return *reinterpret_cast<mm_vec3*>(m.m + 12);
}

inline const mm_vec3& math_mat4_translation(const mm_mat4& m)
{
    return *reinterpret_cast<const mm_vec3*>(m.m + 12);
}

// a · b: b is applied first.
mm_mat4 math_mat4_mul(const mm_mat4& a, const mm_mat4& b);

// m · (v, 1).
inline mm_vec3 math_mat4_transform_point(const mm_mat4& m, const mm_vec3& v)
{
    return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12],
            m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13],
            m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z + m.m[14]};
}

// The upper 3 x 3 times v, without the translation.
inline mm_vec3 math_mat4_rotate_vec3(const mm_mat4& m, const mm_vec3& v)
{
    return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z, m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
            m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z};
}

// Adjugate over determinant; a singular matrix gives non-finite elements.
mm_mat4 math_mat4_inverse(const mm_mat4& m);
mm_vec3 math_mat4_inverse_transform_point(const mm_mat4& m, const mm_vec3& v);

// The transpose: turns a matrix given row by row into column-major order.
mm_mat4 math_mat4_from_array_transposed(const mm_mat4& m);

mm_mat3 math_mat3_from_mat4(const mm_mat4& m);
void math_mat4_set_rotation(mm_mat4& m, const mm_mat3& r);
void math_mat4_copy_rotation(mm_mat4& m, const mm_mat4& source);
void math_mat4_set_euler(mm_mat4& m, float x, float y, float z);
void math_mat4_set_scale(mm_mat4& m, float sx, float sy, float sz);
void math_mat4_set_scale_uniform(mm_mat4& m, float s);

// Angles of R = Rz(z) · Ry(y) · Rx(x), written in the order y, x, z: y in [-pi/2, pi/2],
// x and z in [-pi, pi].
void math_mat4_to_euler(const mm_mat4& m, float& out_y, float& out_x, float& out_z);

// Camera view: rows right, up, -forward, with the eye moved to the origin.
void math_mat4_view_from_basis(mm_mat4& m, const mm_vec3& eye, const mm_vec3& forward,
                               const mm_vec3& up, const mm_vec3& right);
