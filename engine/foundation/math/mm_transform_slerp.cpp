/*
 * Finds the rotation from a to b in a's own frame, takes the fraction t of it and applies it to a,
 * then sets the blended translation separately.
 */
#include "engine/foundation/math/mm_transform_slerp.h"

#include "engine/foundation/math/mm_quat.h"

#include <cmath>

mm_mat4& math_transform_slerp(const mm_mat4& a, const mm_mat4& b, float t, mm_mat4& out)
{
    // a must be invertible, since b is expressed relative to it.
    mm_mat4 relative = math_mat4_mul(math_mat4_inverse(a), b);
    mm_quat q;
    math_quat_from_mat4(q, relative);

    // Blend from the identity to q; the dot product with the identity is q.w.
    float d = q.w;
    if (d < 0.0f)
    {
        q = {-q.x, -q.y, -q.z, -q.w};
        d = -d;
    }
    float k0 = 1.0f - t;
    float k1 = t;
    // For tiny turns the linear weights stand, avoiding a division by a sine near zero.
    if (1.0f - d > 0.0001f)
    {
        float theta = float(std::acos(double(d)));
        float sin_theta = float(std::sin(double(theta)));
        k0 = float(std::sin(double((1.0f - t) * theta))) / sin_theta;
        k1 = float(std::sin(double(t * theta))) / sin_theta;
    }
    mm_quat blended = {q.x * k1, q.y * k1, q.z * k1, q.w * k1 + k0};

    mm_mat3 turn;
    math_quat_rotation_elements(blended, turn.m);
    mm_mat4 rotation;
    math_mat4_set_rotation(rotation, turn);

    // Both translations are copied before out is written, so out may be a or b.
    mm_vec3 from = math_mat4_translation(a);
    mm_vec3 to = math_mat4_translation(b);
    out = math_mat4_mul(a, rotation);
    math_mat4_translation(out) = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                  from.z + (to.z - from.z) * t};
    return out;
}
