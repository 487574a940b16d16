/*
 * Solves a two-bone arm in the space of world_transform, then turns the joint positions back into
 * bone rotations. setup must run first, since it takes the bone matrices, rest directions and
 * segment lengths that solve relies on. solve brings target and pole into chain space, places the
 * joints, swings the elbow towards the pole and writes bone_matrices from the shoulder down. Those
 * matrices are also the starting pose of the next solve, so one call continues from the last.
 */
#include "game/world/characters/animation/arm_ik_chain.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform_api.h"

#include <cmath>

namespace
{

constexpr float ik_half_pi = 1.5707964f;
// Squared distance of hand to target at which the iteration stops.
constexpr float ik_close_enough = 9.999999e-9f;

mm_vec3 ik_sub(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

mm_vec3 ik_add_scaled(const mm_vec3& a, const mm_vec3& d, float s)
{
    return {a.x + d.x * s, a.y + d.y * s, a.z + d.z * s};
}

// Unit direction; a zero (or NaN) vector counts as the first axis.
mm_vec3 ik_direction(mm_vec3 v)
{
    return math_vec3_normalize(v);
}

// v minus its component along the unit axis a.
mm_vec3 ik_reject(const mm_vec3& v, const mm_vec3& a)
{
    return ik_add_scaled(v, a, -math_vec3_dot(v, a));
}

mm_vec3 ik_to_f32(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3_f64 ik_to_f64(const mm_vec3& v)
{
    return {double(v.x), double(v.y), double(v.z)};
}

} // namespace

void arm_ik_chain::setup(const mm_array<c_anim_rig::bone>& bones, uint32_t shoulder, const mm_vec3& reference_0,
                         uint32_t elbow, const mm_vec3& reference_1, uint32_t hand, const mm_vec3& reference_2)
{
    const uint32_t indices[3] = {shoulder, elbow, hand};
    for (int k = 0; k < 3; ++k)
        bone_matrices[k] = indices[k] < bones.count ? bones.data[indices[k]].bind_local : mm_mat4{};
    twist_reference[0] = reference_0;
    twist_reference[1] = reference_1;
    twist_reference[2] = reference_2;
    for (int k = 0; k < 2; ++k)
    {
        // The rest direction from this joint to the next; the inverse of the rotation that takes z
        // onto it is kept, and solve multiplies it after a rotation from z to the new direction.
        const mm_vec3 v = ik_direction(math_mat4_rotate_vec3(bone_matrices[k], math_mat4_translation(bone_matrices[k + 1])));
        mm_mat3 to_bone;
        math_mat3_rotation_from_z_to_dir(to_bone, v);
        inverse_bind[k] = math_mat3_inverse(to_bone);
    }
    // The hand has no following bone to give it a direction, so it shares the forearm's.
    inverse_bind[2] = inverse_bind[1];
    lengths[0] = math_vec3_length(math_mat4_translation(bone_matrices[1]));
    lengths[1] = math_vec3_length(math_mat4_translation(bone_matrices[2]));
    total_length = lengths[0] + lengths[1];
}

uint32_t arm_ik_chain::solve(const mm_mat3& hand_orientation)
{
    // The subtraction of world positions happens in double precision; only the small chain-space
    // result is narrowed to float.
    const mm_vec3 t = ik_to_f32(math_mat4_f64_inverse_transform_point(world_transform, target));
    const mm_vec3 p = ik_to_f32(math_mat4_f64_inverse_transform_point(world_transform, pole));

    const mm_mat4 elbow_rest = math_mat4_mul(bone_matrices[0], bone_matrices[1]);
    const mm_mat4 hand_rest = math_mat4_mul(elbow_rest, bone_matrices[2]);
    mm_vec3& j0 = joint_positions[0];
    mm_vec3& j1 = joint_positions[1];
    mm_vec3& j2 = joint_positions[2];
    j0 = math_mat4_translation(bone_matrices[0]);
    j1 = math_mat4_translation(elbow_rest);
    j2 = math_mat4_translation(hand_rest);

    uint32_t iterations = 0;
    const mm_vec3 reach = ik_sub(t, j0);
    // A target beyond full reach straightens the arm towards it: with lengths 0.3 and 0.25, a
    // target 0.8 away leaves the hand 0.55 from the shoulder.
    if (math_vec3_length_squared(reach) > total_length * total_length)
    {
        const mm_vec3 d = ik_direction(reach);
        j1 = ik_add_scaled(j0, d, lengths[0]);
        j2 = ik_add_scaled(j1, d, lengths[1]);
    }
    else
    {
        while (iterations < max_iterations)
        {
            ++iterations;
            // Backward pass: the hand is put on the target and the elbow pulled to the forearm's
            // length from it. The next two lines work forward from the fixed shoulder, so both
            // segment lengths hold again when the pass ends.
            j2 = t;
            j1 = ik_add_scaled(j2, ik_direction(ik_sub(j1, j2)), lengths[1]);
            j1 = ik_add_scaled(j0, ik_direction(ik_sub(j1, j0)), lengths[0]);
            j2 = ik_add_scaled(j1, ik_direction(ik_sub(j2, j1)), lengths[1]);
            // The limit is squared, so the hand stops within about 0.0001 units of the target.
            // After max_iterations the last pass stands as it is.
            if (math_vec3_length_squared(ik_sub(j2, t)) < ik_close_enough)
                break;
        }
    }

    // Turn the elbow about the shoulder-hand line towards the pole.
    const mm_vec3 a = ik_direction(ik_sub(j2, j0));
    // Only the parts of the elbow and pole offsets perpendicular to the shoulder-hand line matter
    // for a turn about that line.
    mm_vec3 m = ik_reject(ik_sub(j1, j0), a);
    mm_vec3 n = ik_reject(ik_sub(p, j0), a);
    // A straight arm or a pole on the line leaves no angle to measure, so the elbow stays where it
    // is.
    if (math_vec3_length_squared(m) > 0.0f && math_vec3_length_squared(n) > 0.0f)
    {
        math_vec3_normalize(m);
        math_vec3_normalize(n);
        mm_vec3 c;
        math_vec3_cross(c, m, n);
        // Signed angle about a from m to n: m = (1,0,0), n = (0,1,0) and a = (0,0,1) give atan2(1,
        // 0), a quarter turn.
        const float angle = std::atan2(math_vec3_dot(c, a), math_vec3_dot(m, n));
        const mm_vec3 v = ik_sub(j1, j0);
        mm_vec3 axv;
        math_vec3_cross(axv, a, v);
        const float cs = std::cos(angle), sn = std::sin(angle), along = math_vec3_dot(a, v) * (1.0f - cs);
        // Rotation of v about the unit axis a through the shoulder. The hand lies on that axis, so
        // both segment lengths survive the turn.
        j1 = {j0.x + v.x * cs + axv.x * sn + a.x * along, j0.y + v.y * cs + axv.y * sn + a.y * along,
              j0.z + v.z * cs + axv.z * sn + a.z * along};
    }
    hand_position = math_mat4_f64_transform_point(world_transform, ik_to_f64(j2));

    mm_mat4 chain;
    for (int k = 0; k < 2; ++k)
    {
        const mm_vec3& origin = math_mat4_translation(bone_matrices[k]);
        // The chain so far is undone first, which gives the direction to the next joint in the
        // space of this bone's parent.
        const mm_vec3 v = ik_direction(ik_sub(math_mat4_inverse_transform_point(chain, joint_positions[k + 1]), origin));
        mm_mat3 r;
        math_mat3_rotation_from_z_to_dir(r, v);
        mm_vec3 d = math_mat3_inverse_mul_vec3(r, ik_sub(math_mat4_inverse_transform_point(chain, p), origin));
        // The pole seen along the bone; dropping z leaves its direction around the bone, which is
        // compared with the twist reference. A pole on the bone's axis gives zero and no twist.
        d.z = 0.0f;
        if (math_vec3_length_squared(d) > 0.0f)
        {
            math_vec3_normalize(d);
            const mm_vec3& ref = twist_reference[k];
            mm_vec3 c;
            math_vec3_cross(c, d, ref);
            mm_mat3 twist;
            math_mat3_rotation_z(twist, std::atan2(c.z, math_vec3_dot(d, ref)));
            r = math_mat3_mul(r, twist);
        }
        math_mat4_set_rotation(bone_matrices[k], math_mat3_mul(r, inverse_bind[k]));
        // The next bone is solved against this bone's new rotation, so the shoulder has to come
        // before the elbow.
        chain = math_mat4_mul(chain, bone_matrices[k]);
    }
    mm_mat3 e;
    math_mat3_from_euler(e, mirrored != 0 ? -ik_half_pi : ik_half_pi, ik_half_pi, 0.0f);
    mm_mat3 quarter;
    math_mat3_rotation_z(quarter, -ik_half_pi);
    // Cancelling the rotation of shoulder and elbow makes the hand follow hand_orientation in
    // chain space, however the arm is bent. mirrored flips only the first of the fixed quarter
    // turns.
    const mm_mat3 hand = math_mat3_mul(math_mat3_mul(math_mat3_inverse(math_mat3_from_mat4(chain)),
                                                     math_mat3_mul(hand_orientation, e)),
                                       math_mat3_mul(inverse_bind[2], quarter));
    math_mat4_set_rotation(bone_matrices[2], hand);
    return iterations;
}

void arm_ik_chain::draw_debug(mm_platform_api& platform, const mm_camera& camera) const
{
    mm_mat4_f64 marker = world_transform;
    platform.draw_sphere(camera, marker, 0.03f, 8, math_color8_from_u32(0xFF00FFFFu));
    math_mat4_f64_translation(marker) = pole;
    platform.draw_sphere(camera, marker, 0.03f, 8, math_color8_from_u32(0xFFFFFF00u));
    math_mat4_f64_translation(marker) = target;
    platform.draw_sphere(camera, marker, 0.03f, 8, math_color8_from_u32(0xFFFF00FFu));

    const mm_color8 axis_colours[3] = {math_color8_from_u32(0xFF0000FFu), math_color8_from_u32(0xFF00FF00u),
                                       math_color8_from_u32(0xFFFF0000u)};
    mm_mat4 chain;
    for (int k = 0; k < 3; ++k)
    {
        // Bone frames come from bone_matrices and the joint spheres from joint_positions, so a
        // disagreement between the two shows as a gap.
        chain = math_mat4_mul(chain, bone_matrices[k]);
        mm_mat4_f64 frame;
        for (int i = 0; i < 16; ++i)
            frame.m[i] = double(chain.m[i]);
        frame = math_mat4_f64_mul(world_transform, frame);
        const mm_vec3_f64 origin = math_mat4_f64_translation(frame);
        for (int axis = 0; axis < 3; ++axis)
        {
            const mm_vec3_f64 unit = {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
            const mm_vec3_f64 from = {unit.x * 0.05, unit.y * 0.05, unit.z * 0.05};
            const mm_vec3_f64 to = {unit.x * 0.15, unit.y * 0.15, unit.z * 0.15};
            platform.draw_line(camera, math_mat4_f64_transform_point(frame, from), math_mat4_f64_transform_point(frame, to),
                               axis_colours[axis]);
        }
        if (k < 2)
        {
            const mm_vec3_f64 next = math_mat4_f64_transform_point(world_transform, ik_to_f64(joint_positions[k + 1]));
            platform.draw_line(camera, origin, next, math_color8_from_u32(0xFFFFFFFFu));
        }
        mm_mat4_f64 joint = world_transform;
        math_mat4_f64_translation(joint) = math_mat4_f64_transform_point(world_transform, ik_to_f64(joint_positions[k]));
        platform.draw_sphere(camera, joint, 0.015f, 8, math_color8_from_u32(0xFFFFFFFFu));
    }
}
