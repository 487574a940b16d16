/*
 * Builds, multiplies and inverts 3 x 3 float matrices stored column by column, so the brace lists
 * below read as three columns, not three rows. The builders overwrite all nine elements of the
 * matrix they are given, while the product and the inverse return a new one. Angles are in
 * radians.
 */
#include "engine/foundation/math/mm_mat3.h"

#include <cmath>

namespace
{

// Evaluated in double and rounded once to float, as in sin_f32.
float cos_f32(float a)
{
    return float(std::cos(double(a)));
}

float sin_f32(float a)
{
    return float(std::sin(double(a)));
}

// Rotation about a unit axis (right-handed).
void rotation_axis(mm_mat3& m, const mm_vec3& axis, float angle)
{
    // Rodrigues' formula. The axis must have unit length, or the result is no pure rotation; axis
    // (0, 0, 1) gives the columns (c, s, 0), (-s, c, 0), (0, 0, 1), as math_mat3_rotation_z does.
    float c = cos_f32(angle), s = sin_f32(angle);
    float t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    m = {{t * x * x + c, t * x * y + z * s, t * x * z - y * s, t * x * y - z * s, t * y * y + c,
          t * y * z + x * s, t * x * z + y * s, t * y * z - x * s, t * z * z + c}};
}

} // namespace

mm_mat3 math_mat3_mul(const mm_mat3& a, const mm_mat3& b)
{
    // Kept apart from the operands, since math_mat3_mul_assign passes the matrix it is about to
    // overwrite.
    mm_mat3 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.m[3 * c + row] = a.m[row] * b.m[3 * c] + a.m[3 + row] * b.m[3 * c + 1] +
                               a.m[6 + row] * b.m[3 * c + 2];
    return r;
}

mm_mat3 math_mat3_inverse(const mm_mat3& m)
{
    const float* e = m.m;
    // e[3c + r]: a(r, c).
    float a00 = e[0], a10 = e[1], a20 = e[2];
    float a01 = e[3], a11 = e[4], a21 = e[5];
    float a02 = e[6], a12 = e[7], a22 = e[8];
    float det = a00 * a11 * a22 + a01 * a12 * a20 + a02 * a10 * a21 - a02 * a11 * a20 -
                a00 * a12 * a21 - a01 * a10 * a22;
    // Starts as the identity, which the early return hands back. A NaN determinant passes the test
    // and spreads into the result.
    mm_mat3 r;
    if (det == 0.0f)
        return r;
    float k = 1.0f / det;
    // Transposed cofactors times 1 / det: for a scale of 2, 4, 8 the determinant is 64 and this
    // element is 32 / 64 = 0.5.
    r.m[0] = (a11 * a22 - a12 * a21) * k;
    r.m[1] = (a12 * a20 - a10 * a22) * k;
    r.m[2] = (a10 * a21 - a11 * a20) * k;
    r.m[3] = (a02 * a21 - a01 * a22) * k;
    r.m[4] = (a00 * a22 - a02 * a20) * k;
    r.m[5] = (a01 * a20 - a00 * a21) * k;
    r.m[6] = (a01 * a12 - a02 * a11) * k;
    r.m[7] = (a02 * a10 - a00 * a12) * k;
    r.m[8] = (a00 * a11 - a01 * a10) * k;
    return r;
}

mm_vec3 math_mat3_inverse_mul_vec3(const mm_mat3& m, const mm_vec3& v)
{
    return math_mat3_mul_vec3(math_mat3_inverse(m), v);
}

void math_mat3_from_euler(mm_mat3& m, float x, float y, float z)
{
    float cx = cos_f32(x), sx = sin_f32(x);
    float cy = cos_f32(y), sy = sin_f32(y);
    float cz = cos_f32(z), sz = sin_f32(z);
    // Columns of Ry · Rx, then turned by Rz.
    float m00 = cy, m10 = 0.0f, m20 = -sy;
    float m01 = sy * sx, m11 = cx, m21 = cy * sx;
    float m02 = sy * cx, m12 = -sx, m22 = cy * cx;
    // Rz mixes only the first two rows, so the third is copied as it is.
    m.m[0] = cz * m00 - sz * m10;
    m.m[1] = sz * m00 + cz * m10;
    m.m[2] = m20;
    m.m[3] = cz * m01 - sz * m11;
    m.m[4] = sz * m01 + cz * m11;
    m.m[5] = m21;
    m.m[6] = cz * m02 - sz * m12;
    m.m[7] = sz * m02 + cz * m12;
    m.m[8] = m22;
}

void math_mat3_rotation_x(mm_mat3& m, float angle)
{
    float c = cos_f32(angle), s = sin_f32(angle);
    m = {{1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c}};
}

void math_mat3_rotation_y(mm_mat3& m, float angle)
{
    float c = cos_f32(angle), s = sin_f32(angle);
    m = {{c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c}};
}

void math_mat3_rotation_z(mm_mat3& m, float angle)
{
    float c = cos_f32(angle), s = sin_f32(angle);
    m = {{c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f}};
}

void math_mat3_scale_uniform(mm_mat3& m, float s)
{
    m = {{s, 0.0f, 0.0f, 0.0f, s, 0.0f, 0.0f, 0.0f, s}};
}

void math_mat3_scale(mm_mat3& m, const mm_vec3& v)
{
    m = {{v.x, 0.0f, 0.0f, 0.0f, v.y, 0.0f, 0.0f, 0.0f, v.z}};
}

void math_mat3_rotation_from_z_to_dir(mm_mat3& m, const mm_vec3& d)
{
    float k = 0.0f * d.x + 0.0f * d.y + d.z;
    // Along the Z axis the cross product below is zero and gives no axis to turn about, so -Z
    // takes a half turn about Y instead.
    if (std::fabs(k) == 1.0f)
    {
        if (k == 1.0f)
            math_mat3_identity(m);
        else
            math_mat3_rotation_y(m, 3.1415927f);
        return;
    }
    // (0, 0, 1) × d. For d = (1, 0, 0) the axis is (0, 1, 0) and the angle acos(0) = pi/2, which
    // turns +Z onto +X.
    mm_vec3 axis = {0.0f * d.z - d.y, d.x - 0.0f * d.z, 0.0f * d.y - 0.0f * d.x};
    math_vec3_normalize(axis);
    // Rounding in d can put k just outside [-1, 1], where acos gives NaN.
    k = k > -1.0f ? (k < 1.0f ? k : 1.0f) : -1.0f;
    rotation_axis(m, axis, float(std::acos(double(k))));
}
