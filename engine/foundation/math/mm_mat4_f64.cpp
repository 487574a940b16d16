/*
 * Does the double-precision transform work and converts to and from the float matrices. The axis,
 * angle and scale setters compute in double and write through set_upper, while those that start
 * from an mm_mat3 widen float results and so carry only float precision. Either way the
 * translation and the bottom row stay as they were.
 */
#include "engine/foundation/math/mm_mat4_f64.h"

#include <cmath>

namespace
{

// Writes the upper 3 x 3 from nine values in column-major order.
void set_upper(mm_mat4_f64& m, const double (&r)[9])
{
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m.m[4 * c + row] = r[3 * c + row];
}

} // namespace

mm_mat4_f64 math_mat4_f64_mul(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    mm_mat4_f64 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[4 * c + row] = a.m[row] * b.m[4 * c] + a.m[4 + row] * b.m[4 * c + 1] +
                               a.m[8 + row] * b.m[4 * c + 2] + a.m[12 + row] * b.m[4 * c + 3];
    return r;
}

std::array<double, 4> math_mat4_f64_mul_vec4(const mm_mat4_f64& m, const std::array<double, 4>& v)
{
    std::array<double, 4> r;
    // The fourth component weights the translation: 1 moves the vector as a point, 0 only applies
    // the upper 3 x 3.
    for (int row = 0; row < 4; ++row)
        r[row] = m.m[row] * v[0] + m.m[4 + row] * v[1] + m.m[8 + row] * v[2] + m.m[12 + row] * v[3];
    return r;
}

mm_vec3_f64 math_mat4_f64_inverse_transform_point(const mm_mat4_f64& m, const mm_vec3_f64& v)
{
    // Finds the point that m carries to v. The inverse is formed anew on each call.
    return math_mat4_f64_transform_point(math_mat4_f64_inverse(m), v);
}

bool math_mat4_f64_not_equal(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    // Exact comparison without tolerance, though 0.0 and -0.0 count as equal.
    for (int i = 0; i < 16; ++i)
        if (!(a.m[i] == b.m[i]))
            return true;
    return false;
}

void math_mat4_f64_set_rotation(mm_mat4_f64& m, const mm_mat3& r)
{
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m.m[4 * c + row] = double(r.m[3 * c + row]);
}

void math_mat4_f64_set_rotation_scaled(mm_mat4_f64& m, const mm_mat3& r, float s)
{
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m.m[4 * c + row] = double(r.m[3 * c + row] * s);
}

void math_mat4_f64_set_euler(mm_mat4_f64& m, double x, double y, double z)
{
    mm_mat3 r;
    math_mat3_from_euler(r, float(x), float(y), float(z));
    math_mat4_f64_set_rotation(m, r);
}

void math_mat4_f64_set_axis_angle(mm_mat4_f64& m, double angle, const mm_vec3_f64& axis)
{
    // Same formula as rotation_axis in single precision. The axis is not normalized here, so it
    // must come in with unit length; (0, 0, 1) gives the matrix of math_mat4_f64_set_rotation_z.
    double c = std::cos(angle), s = std::sin(angle);
    double t = 1.0 - c;
    double x = axis.x, y = axis.y, z = axis.z;
    set_upper(m, {t * x * x + c, t * x * y + z * s, t * x * z - y * s, t * x * y - z * s, t * y * y + c,
                  t * y * z + x * s, t * x * z + y * s, t * y * z - x * s, t * z * z + c});
}

void math_mat4_f64_set_rotation_x(mm_mat4_f64& m, double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    set_upper(m, {1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c});
}

void math_mat4_f64_set_rotation_y(mm_mat4_f64& m, double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    set_upper(m, {c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c});
}

void math_mat4_f64_set_rotation_z(mm_mat4_f64& m, double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    set_upper(m, {c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0});
}

void math_mat4_f64_set_scale(mm_mat4_f64& m, double sx, double sy, double sz)
{
    // Overwrites any rotation already in m; to have both, multiply two matrices or use
    // math_mat4_f64_set_rotation_scaled.
    set_upper(m, {sx, 0.0, 0.0, 0.0, sy, 0.0, 0.0, 0.0, sz});
}

void math_mat4_f64_set_scale_uniform(mm_mat4_f64& m, double s)
{
    math_mat4_f64_set_scale(m, s, s, s);
}

void math_mat4_f64_set_rotation_from_z_to_dir(mm_mat4_f64& m, const mm_vec3& d)
{
    mm_mat3 r;
    // d must have unit length, since its z is taken as the cosine of the turn.
    math_mat3_rotation_from_z_to_dir(r, d);
    math_mat4_f64_set_rotation(m, r);
}

void math_mat4_f64_to_euler(const mm_mat4_f64& m, double& out_y, double& out_x, double& out_z)
{
    // Rounding in composed rotations can push the element just past 1; clamp so the pitch
    // stays +-pi/2 instead of becoming NaN.
    double s = -m.m[2];
    s = s > -1.0 ? (s < 1.0 ? s : 1.0) : -1.0;
    // Expects a rotation without scale: a positive uniform scale cancels in the two atan2 calls
    // below but not here. After math_mat4_f64_set_rotation_z with 0.5, s is 0, so y and x are 0,
    // and z is atan2(sin 0.5, cos 0.5) = 0.5.
    out_y = std::asin(s);
    out_x = std::atan2(m.m[6], m.m[10]);
    out_z = std::atan2(m.m[1], m.m[0]);
}

mm_mat3 math_mat3_from_mat4_f64(const mm_mat4_f64& m)
{
    // Takes only the upper 3 x 3; the translation is dropped.
    mm_mat3 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.m[3 * c + row] = float(m.m[4 * c + row]);
    return r;
}

mm_mat4 math_mat4_from_mat4_f64(const mm_mat4_f64& m)
{
    // Narrowing costs most in the translation, where world coordinates can be large: 16777217.0
    // becomes 16777216.0f.
    mm_mat4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = float(m.m[i]);
    return r;
}

mm_mat4_f64 math_mat4_f64_from_mat4(const mm_mat4& m)
{
    // Every float has an exact double, so converting back with math_mat4_from_mat4_f64 restores
    // the same finite values.
    mm_mat4_f64 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = double(m.m[i]);
    return r;
}
