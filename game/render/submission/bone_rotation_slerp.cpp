/*
 * Blends two bone rotations as quaternions and writes just the rotation part of the result.
 */
#include "game/render/submission/bone_rotation_slerp.h"

#include "engine/foundation/math/mm_quat.h"

#include <cmath>

void bone_rotation_slerp(mm_mat4& out, const mm_mat4& from, const mm_mat4& to, float t)
{
    mm_quat q0, q1;
    math_quat_from_mat4(q0, from);
    math_quat_from_mat4(q1, to);
    float c = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
    // A quaternion and its negative are the same rotation, so flipping one when the dot product is
    // negative selects the shorter arc.
    if (c < 0.0f)
    {
        q1 = {-q1.x, -q1.y, -q1.z, -q1.w};
        c = -c;
    }
    float w0 = 1.0f - t;
    float w1 = t;
    // Nearly equal rotations blend linearly: sin theta would be too small to divide by.
    if (1.0f - c > 0.0001f)
    {
        // Rounding can lift c just above 1, where acos has no result; the test above sends that
        // case to the linear weights.
        const float theta = std::acos(c);
        const float s = std::sin(theta);
        w0 = std::sin((1.0f - t) * theta) / s;
        w1 = std::sin(t * theta) / s;
    }
    mm_quat q = {w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z, w0 * q0.w + w1 * q1.w};
    // Linear weights shorten the quaternion slightly, so it is brought back to unit length.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length > 0.0f)
        q = {q.x / length, q.y / length, q.z / length, q.w / length};
    mm_mat3 rotation;
    math_quat_rotation_elements(q, rotation.m);
    math_mat4_set_rotation(out, rotation);
}
