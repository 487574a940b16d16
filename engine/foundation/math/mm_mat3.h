#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>
#include <type_traits>

// 3 x 3 single-precision matrix, column-major: element (row r, column c) at index 3c + r.
// It acts on column vectors and a · b applies b first. Default construction is the identity.
struct mm_mat3
{
    float m[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

// Writable views of columns and translations are vectors laid over the element storage;
// the vector is an aggregate of the element type, which may alias it.
static_assert(sizeof(mm_vec3) == 3 * sizeof(float) && std::is_standard_layout_v<mm_vec3>);

inline void math_mat3_identity(mm_mat3& m)
{
    m = mm_mat3{};
}

inline void math_mat3_copy(mm_mat3& m, const mm_mat3& source)
{
    m = source;
}

inline void math_mat3_assign(mm_mat3& m, const mm_mat3& source)
{
    m = source;
}

// Column i (elements 3i to 3i + 2), writable.
inline mm_vec3& math_mat3_column(mm_mat3& m, uint16_t i)
{
    return *reinterpret_cast<mm_vec3*>(m.m + 3 * i);
}

inline const mm_vec3& math_mat3_column(const mm_mat3& m, uint16_t i)
{
    return *reinterpret_cast<const mm_vec3*>(m.m + 3 * i);
}

mm_mat3 math_mat3_mul(const mm_mat3& a, const mm_mat3& b);

// m = m · b, formed entirely from the old m.
inline void math_mat3_mul_assign(mm_mat3& m, const mm_mat3& b)
{
    m = math_mat3_mul(m, b);
}

inline mm_vec3 math_mat3_mul_vec3(const mm_mat3& m, const mm_vec3& v)
{
    return {m.m[0] * v.x + m.m[3] * v.y + m.m[6] * v.z, m.m[1] * v.x + m.m[4] * v.y + m.m[7] * v.z,
            m.m[2] * v.x + m.m[5] * v.y + m.m[8] * v.z};
}

// The identity when the determinant is exactly 0; no tolerance otherwise.
mm_mat3 math_mat3_inverse(const mm_mat3& m);
mm_vec3 math_mat3_inverse_mul_vec3(const mm_mat3& m, const mm_vec3& v);

// m = Rz(z) · Ry(y) · Rx(x): the rotation about X is applied first.
void math_mat3_from_euler(mm_mat3& m, float x, float y, float z);
void math_mat3_rotation_x(mm_mat3& m, float angle);
void math_mat3_rotation_y(mm_mat3& m, float angle);
void math_mat3_rotation_z(mm_mat3& m, float angle);
void math_mat3_scale_uniform(mm_mat3& m, float s);
void math_mat3_scale(mm_mat3& m, const mm_vec3& v);
// The rotation that turns +Z onto the unit direction d.
void math_mat3_rotation_from_z_to_dir(mm_mat3& m, const mm_vec3& d);
