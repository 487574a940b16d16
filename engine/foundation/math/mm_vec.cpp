/*
 * Holds the vector functions that need trigonometry; positive angles turn x towards y, y towards
 * z, and z towards x.
 */
#include "engine/foundation/math/mm_vec.h"

float math_vec2_signed_angle(const mm_vec2& a, const mm_vec2& b)
{
    float d = a.x * b.x + a.y * b.y;
    // Rounding can push the dot product of unit vectors just past 1, where acos would give NaN.
    d = d > -1.0f ? (d < 1.0f ? d : 1.0f) : -1.0f;
    float theta = float(std::acos(double(d)));

    // Rotate a both ways by theta and keep the sign whose result lands nearer to b.
    float c = float(std::cos(double(theta)));
    float s = float(std::sin(double(theta)));
    float cn = float(std::cos(double(-theta)));
    float sn = float(std::sin(double(-theta)));
    mm_vec2 p = {a.x * c - a.y * s, a.x * s + a.y * c};
    mm_vec2 q = {a.x * cn - a.y * sn, a.x * sn + a.y * cn};
    float e_plus = std::fabs(b.x - p.x) + std::fabs(b.y - p.y);
    float e_minus = std::fabs(b.x - q.x) + std::fabs(b.y - q.y);
    // For a = (1, 0) and b = (0, 1), theta is pi/2, e_plus is about 0 and e_minus about 2, so the
    // result is +pi/2.
    return e_minus > e_plus ? theta : -theta;
}

mm_vec3& math_vec3_rotate_x(mm_vec3& out, const mm_vec3& v, float angle)
{
    float c = float(std::cos(double(angle)));
    float s = float(std::sin(double(angle)));
    // The right side is complete before the assignment, so out may be v.
    out = {v.x, v.y * c - v.z * s, v.z * c + v.y * s};
    return out;
}

mm_vec3& math_vec3_rotate_y(mm_vec3& out, const mm_vec3& v, float angle)
{
    float c = float(std::cos(double(angle)));
    float s = float(std::sin(double(angle)));
    out = {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
    return out;
}
