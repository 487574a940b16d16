/*
 * Converts between quaternions and column-major rotation matrices, and blends two quaternions.
 * Both matrix sources go through one template that differs only in its column stride. Nothing here
 * removes scale from a matrix, so the 3 x 3 part must be a pure rotation to give a unit
 * quaternion.
 */
#include "engine/foundation/math/mm_quat.h"

#include <cmath>

namespace
{

// m(r, c) read through a stride: 3 for mm_mat3, 4 for the upper 3 x 3 of mm_mat4.
template <int stride>
void quat_from_elements(mm_quat& q, const float* e)
{
    auto m = [e](int r, int c) { return e[stride * c + r]; };
    // For a rotation these are 4w^2 - 1, 4x^2 - 1, 4y^2 - 1 and 4z^2 - 1. They sum to zero, so the
    // largest is not negative and s below is at least about 0.5, which keeps the division by s
    // well conditioned.
    float tw = m(0, 0) + m(1, 1) + m(2, 2);
    float tx = m(0, 0) - m(1, 1) - m(2, 2);
    float ty = m(1, 1) - m(0, 0) - m(2, 2);
    float tz = m(2, 2) - m(0, 0) - m(1, 1);

    // The largest candidate; ties keep the earlier one (w, x, y, z).
    int chosen = 0;
    float largest = tw;
    if (tx > largest)
        chosen = 1, largest = tx;
    if (ty > largest)
        chosen = 2, largest = ty;
    if (tz > largest)
        chosen = 3, largest = tz;

    // s is the chosen component and g is 1 / (4s). A quarter turn about z has tw = tz = 1, so w is
    // kept: s = 0.7071, g = 0.3536 and z = (1 + 1) * g = 0.7071.
    float s = float(std::sqrt(double(1.0f + largest))) * 0.5f;
    float g = 0.25f / s;
    switch (chosen)
    {
    case 0:
        q = {(m(2, 1) - m(1, 2)) * g, (m(0, 2) - m(2, 0)) * g, (m(1, 0) - m(0, 1)) * g, s};
        break;
    case 1:
        q = {s, (m(1, 0) + m(0, 1)) * g, (m(0, 2) + m(2, 0)) * g, (m(2, 1) - m(1, 2)) * g};
        break;
    case 2:
        q = {(m(1, 0) + m(0, 1)) * g, s, (m(2, 1) + m(1, 2)) * g, (m(0, 2) - m(2, 0)) * g};
        break;
    default:
        q = {(m(0, 2) + m(2, 0)) * g, (m(2, 1) + m(1, 2)) * g, s, (m(1, 0) - m(0, 1)) * g};
        break;
    }
}

} // namespace

void math_quat_rotation_elements(const mm_quat& q, float (&out)[9])
{
    float x = q.x, y = q.y, z = q.z, w = q.w;
    // These forms hold for a unit q; another length gives a matrix that is not a rotation.
    out[0] = 1.0f - 2.0f * (y * y + z * z);
    out[1] = 2.0f * (x * y + w * z);
    out[2] = 2.0f * (x * z - w * y);
    out[3] = 2.0f * (x * y - w * z);
    out[4] = 1.0f - 2.0f * (x * x + z * z);
    out[5] = 2.0f * (y * z + w * x);
    out[6] = 2.0f * (x * z + w * y);
    out[7] = 2.0f * (y * z - w * x);
    out[8] = 1.0f - 2.0f * (x * x + y * y);
}

mm_quat math_quat_unit_or_identity(const mm_quat& q)
{
    // Squares of any finite float fit a double, so only NaN and infinities fail here.
    const double n2 = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    // The empty braces give the identity through the member initialisers.
    if (!std::isfinite(n2) || n2 == 0.0)
        return {};
    // Quaternions made from rotation matrices stay within about 2e-7 of unit length.
    if (std::fabs(n2 - 1.0) <= 0x1p-20)
        return q;
    const double n = std::sqrt(n2);
    return {float(q.x / n), float(q.y / n), float(q.z / n), float(q.w / n)};
}

void math_quat_to_mat4_f64_rotation(const mm_quat& q, mm_mat4_f64& m)
{
    mm_mat3 r;
    math_quat_rotation_elements(q, r.m);
    math_mat4_f64_set_rotation(m, r);
}

void math_quat_from_mat3(mm_quat& q, const mm_mat3& m)
{
    quat_from_elements<3>(q, m.m);
}

void math_quat_from_mat4(mm_quat& q, const mm_mat4& m)
{
    quat_from_elements<4>(q, m.m);
}

mm_quat math_quat_slerp(const mm_quat& a, const mm_quat& b_in, float t)
{
    mm_quat b = b_in;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so negating b picks the shorter arc.
    if (d < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float ka = 1.0f - t;
    float kb = t;
    // Nearly equal inputs keep the linear weights, as sin_theta would approach zero. A dot product
    // rounded above 1 also stays out of acos this way.
    if (1.0f - d > 0.0001f)
    {
        float theta = float(std::acos(double(d)));
        float sin_theta = float(std::sin(double(theta)));
        // Halfway from the identity to a quarter turn, theta = 0.7854 and both weights are 0.5412,
        // giving z = 0.3827 and w = 0.9239, an eighth turn.
        ka = float(std::sin(double((1.0f - t) * theta))) / sin_theta;
        kb = float(std::sin(double(t * theta))) / sin_theta;
    }
    return {a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
}
