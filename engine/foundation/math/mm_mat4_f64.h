#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <array>
#include <cstdint>
#include <type_traits>

// 4 x 4 double-precision world transform, laid out like mm_mat4 (column-major, translation
// in elements 12 to 14). Default construction is the identity. The "set" operations write
// only the upper-left 3 x 3.
struct mm_mat4_f64
{
    double m[16] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
};

static_assert(sizeof(mm_vec3_f64) == 3 * sizeof(double) && std::is_standard_layout_v<mm_vec3_f64>);
typedef double mm_column4_f64[4];

inline mm_mat4_f64 math_mat4_f64_make_identity()
{
    return mm_mat4_f64{};
}

inline void math_mat4_f64_set_identity(mm_mat4_f64& m)
{
    m = mm_mat4_f64{};
}

inline void math_mat4_f64_copy(mm_mat4_f64& m, const mm_mat4_f64& source)
{
    m = source;
}

// The four doubles of column i, writable.
inline mm_column4_f64& math_mat4_f64_column(mm_mat4_f64& m, uint16_t i)
{
    return *reinterpret_cast<mm_column4_f64*>(m.m + 4 * i);
}

// Elements 12 to 14, writable.
inline mm_vec3_f64& math_mat4_f64_translation(mm_mat4_f64& m)
{
    return *reinterpret_cast<mm_vec3_f64*>(m.m + 12);
}

inline const mm_vec3_f64& math_mat4_f64_translation(const mm_mat4_f64& m)
{
    return *reinterpret_cast<const mm_vec3_f64*>(m.m + 12);
}

// a · b: b is applied first.
mm_mat4_f64 math_mat4_f64_mul(const mm_mat4_f64& a, const mm_mat4_f64& b);

// m = m · b, formed entirely from the old m.
inline void math_mat4_f64_mul_assign(mm_mat4_f64& m, const mm_mat4_f64& b)
{
    m = math_mat4_f64_mul(m, b);
}

// m · (v, 1).
inline mm_vec3_f64 math_mat4_f64_transform_point(const mm_mat4_f64& m, const mm_vec3_f64& v)
{
    return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12],
            m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13],
            m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z + m.m[14]};
}

inline mm_vec3_f64 math_mat4_f64_mul_point(const mm_mat4_f64& m, const mm_vec3_f64& v)
{
    return math_mat4_f64_transform_point(m, v);
}

// The upper 3 x 3 times v, without the translation.
inline mm_vec3_f64 math_mat4_f64_rotate_vec3(const mm_mat4_f64& m, const mm_vec3_f64& v)
{
    return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z, m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
            m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z};
}

// The transposed upper 3 x 3 times v, plus the translation.
inline mm_vec3_f64 math_mat4_f64_transform_point_transposed(const mm_vec3_f64& v, const mm_mat4_f64& m)
{
    return {m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z + m.m[12],
            m.m[4] * v.x + m.m[5] * v.y + m.m[6] * v.z + m.m[13],
            m.m[8] * v.x + m.m[9] * v.y + m.m[10] * v.z + m.m[14]};
}

std::array<double, 4> math_mat4_f64_mul_vec4(const mm_mat4_f64& m, const std::array<double, 4>& v);

// Adjugate over determinant; a singular matrix gives non-finite elements.
mm_mat4_f64 math_mat4_f64_inverse(const mm_mat4_f64& m);
mm_vec3_f64 math_mat4_f64_inverse_transform_point(const mm_mat4_f64& m, const mm_vec3_f64& v);

// True when any element differs; a NaN element always differs.
bool math_mat4_f64_not_equal(const mm_mat4_f64& a, const mm_mat4_f64& b);

void math_mat4_f64_set_rotation(mm_mat4_f64& m, const mm_mat3& r);
// r × s formed in single precision, then widened.
void math_mat4_f64_set_rotation_scaled(mm_mat4_f64& m, const mm_mat3& r, float s);
// The angles are narrowed to float and the rotation formed in single precision.
void math_mat4_f64_set_euler(mm_mat4_f64& m, double x, double y, double z);
void math_mat4_f64_set_axis_angle(mm_mat4_f64& m, double angle, const mm_vec3_f64& axis);
void math_mat4_f64_set_rotation_x(mm_mat4_f64& m, double angle);
void math_mat4_f64_set_rotation_y(mm_mat4_f64& m, double angle);
void math_mat4_f64_set_rotation_z(mm_mat4_f64& m, double angle);
void math_mat4_f64_set_scale(mm_mat4_f64& m, double sx, double sy, double sz);
void math_mat4_f64_set_scale_uniform(mm_mat4_f64& m, double s);
// Formed in single precision by math_mat3_rotation_from_z_to_dir and widened.
void math_mat4_f64_set_rotation_from_z_to_dir(mm_mat4_f64& m, const mm_vec3& d);
void math_mat4_f64_to_euler(const mm_mat4_f64& m, double& out_y, double& out_x, double& out_z);

mm_mat3 math_mat3_from_mat4_f64(const mm_mat4_f64& m);
mm_mat4 math_mat4_from_mat4_f64(const mm_mat4_f64& m);
mm_mat4_f64 math_mat4_f64_from_mat4(const mm_mat4& m);
