/*
 * Spreads the character's look over head, chest and stomach, and poses the arms towards a hand
 * target. get_spine_rotations gives the bends, get_chest_world_transform lays them over the
 * animated bones, and update_arm_reach hangs both shoulders on the resulting chest. The right arm
 * is solved first, because the left hand is placed from where the right hand ended up.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/world/characters/c_scene_object_character.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float character_pose_pi = 3.14159265f;

mm_mat3 character_pose_rotation_x(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_x(m, angle);
    return m;
}

mm_mat3 character_pose_rotation_y(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_y(m, angle);
    return m;
}

// Heading of a direction in the ground plane, turning from +Z towards +X.
float character_pose_heading(const mm_vec3& v)
{
    return std::atan2(v.x, v.z);
}

// Brings an angle into -pi up to but not including pi. fmod keeps the sign of its input, hence the
// added turn: -4 becomes -0.86, then 5.42, and ends as 2.28.
float character_pose_wrap(float angle)
{
    const float two_pi = 2.0f * character_pose_pi;
    angle = std::fmod(angle + character_pose_pi, two_pi);
    if (angle < 0.0f)
        angle += two_pi;
    return angle - character_pose_pi;
}

// Returns column i, so 0, 1 and 2 are the side, up and front axes and 3 would be the translation.
mm_vec3_f64 character_pose_axis(const mm_mat4_f64& m, uint16_t i)
{
    return {m.m[4 * i], m.m[4 * i + 1], m.m[4 * i + 2]};
}

mm_vec3_f64 character_pose_to_f64(const mm_vec3& v)
{
    return {double(v.x), double(v.y), double(v.z)};
}

// The result points from the second point back to the first, so for an arm it runs from the target
// to the shoulder; reversing it would flip the sense of the elbow angles. Points that coincide
// give +X instead of a division by zero.
mm_vec3_f64 character_pose_direction(const mm_vec3_f64& from, const mm_vec3_f64& to)
{
    mm_vec3_f64 d = {from.x - to.x, from.y - to.y, from.z - to.z};
    const double length = math_vec3_f64_length(d);
    if (length == 0.0)
        return {1.0, 0.0, 0.0};
    return {d.x / length, d.y / length, d.z / length};
}

// The elbow hint: the shoulder plus the elbow direction turned about the arm's line.
mm_vec3_f64 character_pose_elbow_hint(const mm_vec3_f64& shoulder, const mm_vec3_f64& axis, double angle,
                                      const mm_vec3_f64& elbow_direction)
{
    mm_mat4_f64 turn;
    math_mat4_f64_set_axis_angle(turn, angle, axis);
    const mm_vec3_f64 a = math_mat4_f64_rotate_vec3(turn, elbow_direction);
    return {shoulder.x + a.x, shoulder.y + a.y, shoulder.z + a.z};
}
// The hand's front never points further than max_twist from the way the chest faces away.
void character_pose_limit_twist(mm_mat3& right_hand_rotation, const mm_mat4_f64& chest, float max_twist)
{
    const mm_vec3 hand_front = math_mat3_column(right_hand_rotation, 2);
    const mm_vec3_f64 chest_front = character_pose_axis(chest, 2);
    const float away = character_pose_heading({float(-chest_front.x), 0.0f, float(-chest_front.z)});
    const float v = character_pose_wrap(character_pose_heading({hand_front.x, 0.0f, hand_front.z}) - away);
    // Only the excess is turned back, about the hand's own Y axis: with a limit of 1.0, v = 1.2
    // gives a turn of -0.2.
    if (v < -max_twist)
        right_hand_rotation = math_mat3_mul(right_hand_rotation, character_pose_rotation_y(-max_twist - v));
    else if (v > max_twist)
        right_hand_rotation = math_mat3_mul(right_hand_rotation, character_pose_rotation_y(max_twist - v));
}

} // namespace

// Outputs are written only where they apply: the override sets the head alone, and an attached
// character gets no stomach turn and a chest turn only while reaching. Callers must therefore pass
// matrices that already hold a usable value.
void c_scene_object_character::get_spine_rotations(mm_mat3& head_out, mm_mat3& chest_out, mm_mat3& stomach_out,
                                                   bool use_override) const
{
    if (use_override)
    {
        head_out = body_rotation_override;
        return;
    }
    const bool attached = seat != nullptr || ladder != nullptr ||
                          (attachment_state != character_attachment_none &&
                           attachment_state != character_attachment_following);
    const bool reaching = attached && reach_blend.get() > 0.0f;

    const float quarter = character_pose_pi / 4.0f;
    float p = std::clamp(-(is_local ? seat_look_pitch : look_pitch), -quarter, quarter);
    if (animator.look_lock)
        p = 0.0f;
    // Comes after the look lock on purpose of order: a full dive ends at a quarter of pi whether
    // or not the look is locked.
    p += (quarter - p) * dive_blend.get();

    float h = head_turn;
    float e = 0.0f;
    if (!attached && !reaching)
    {
        // The extra turn k adds 0.3k to the stomach and 0.4k to the chest, and e takes the same
        // 0.7k off the head. With k = 0.5 the head's own share is 0.15 - 0.35 = -0.2.
        const float k = reach_blend.get() * bend_blend.get();
        h += k;
        e = -(0.3f * k + 0.4f * k);
    }
    // Unattached, the yaw shares of head, chest and stomach are 0.3, 0.4 and 0.3, which add up to
    // the whole turn; pitch is split 0.9 to 0.1 between head and chest.
    head_out = math_mat3_mul(character_pose_rotation_x(0.9f * p),
                             character_pose_rotation_y(h * (attached ? 0.45f : 0.3f) + e));
    if (reaching || !attached)
        chest_out = math_mat3_mul(character_pose_rotation_x(0.1f * p), character_pose_rotation_y(0.4f * h));
    if (!attached)
        stomach_out = math_mat3_mul(character_pose_rotation_x(0.0f), character_pose_rotation_y(0.3f * h));
}

mm_mat4_f64 c_scene_object_character::get_chest_world_transform() const
{
    mm_mat3 head, chest, stomach;
    get_spine_rotations(head, chest, stomach, false);

    const c_anim_rig& rig = rigs[rig_body];
    const int32_t clip_a = animator.get_playing_clip();
    const int32_t clip_b = animator.get_target_clip();
    const uint16_t frame_a = animator.get_playing_frame();
    const uint16_t frame_b = animator.get_target_frame();
    const float weight = animator.get_blend_weight();
    // A bone the rig lacks samples as the identity.
    auto sample = [&](const c_anim_rig::bone_ref* ref) {
        mm_mat4 m;
        const uint32_t index = ref != nullptr && ref->index >= 0 ? uint32_t(ref->index) : rig.bones.count;
        rig.evaluate_bone(index, clip_a, clip_b, weight, frame_a, frame_b, m);
        return m;
    };
    const mm_mat4 root = sample(bones[0]);
    mm_mat4 stomach_bone = sample(bones[4]);
    mm_mat4 chest_bone = sample(bones[3]);
    // Multiplied on the right, so each bend acts in its bone's own frame after the animation.
    math_mat4_set_rotation(stomach_bone, math_mat3_mul(math_mat3_from_mat4(stomach_bone), stomach));
    math_mat4_set_rotation(chest_bone, math_mat3_mul(math_mat3_from_mat4(chest_bone), chest));
    const mm_mat4 spine = math_mat4_mul(math_mat4_mul(root, stomach_bone), chest_bone);

    mm_mat4_f64 result = math_mat4_f64_mul(get_world_transform(true, true), math_mat4_f64_from_mat4(spine));
    // Moves the chest by the offset that the unseated head-bone view gets, so the arms keep their
    // place in front of the camera.
    if (is_local && first_person)
        math_vec3_f64_add_assign(math_mat4_f64_translation(result), character_pose_to_f64(view_correction));
    return result;
}

void c_scene_object_character::update_arm_reach()
{
    // Must run before the test below, or a blend at zero could never start to rise.
    reach_blend.update();
    if (reach_blend.get() == 0.0f)
        return;
    const mm_mat4_f64 c = get_chest_world_transform();
    // Changes the stored hand rotation itself, so the limit also holds for later readers and for
    // both solves below.
    if (seat != nullptr || ladder != nullptr)
        character_pose_limit_twist(right_hand_rotation, c, max_twist);
    const mm_mat3& r = right_hand_rotation;

    const mm_vec3_f64 centre = math_mat4_f64_translation(c);
    const mm_vec3_f64 side = character_pose_axis(c, 0);
    const mm_vec3_f64 up = character_pose_axis(c, 1);
    const mm_vec3_f64 front = character_pose_axis(c, 2);
    // A sign of -1 gives the right shoulder and +1 the left, 0.15 to either side of the chest's
    // centre.
    auto shoulder = [&](double side_sign) {
        return mm_vec3_f64{centre.x + side_sign * 0.15 * side.x + 0.009 * up.x + 0.034 * front.x,
                           centre.y + side_sign * 0.15 * side.y + 0.009 * up.y + 0.034 * front.y,
                           centre.z + side_sign * 0.15 * side.z + 0.009 * up.z + 0.034 * front.z};
    };
    const mm_vec3_f64 s = shoulder(-1.0);
    const mm_vec3 r_up = math_mat3_column(r, 1);
    const mm_vec3 r_front = math_mat3_column(r, 2);
    // Down and half as much forward, as the hand sees it, so the elbows follow the hand's roll.
    const mm_vec3_f64 elbow_direction = {double(-r_up.x + 0.5f * r_front.x), double(-r_up.y + 0.5f * r_front.y),
                                         double(-r_up.z + 0.5f * r_front.z)};

    mm_vec3 q = math_mat3_mul_vec3(r, {hand_target[1], hand_target[2], hand_target[3]});
    if (two_handed)
    {
        const float half_pi = character_pose_pi / 2.0f;
        // Draws the target in when the head is turned: a turn of pi / 4 at level pitch gives f =
        // 0.5 * 0.4 = 0.2 and keeps 80 percent of q.z. The effect peaks at 0.4 and fades out as
        // the look nears straight up or down.
        const float f = std::min(1.0f, std::fabs(head_turn) / half_pi) * 0.4f *
                        std::min(1.0f, std::max(0.0f, half_pi - std::fabs(look_pitch)));
        q.z *= 1.0f - f;
    }
    // Chooses the origin of the offset: 0 measures from the chest's centre, 1 from the right
    // shoulder.
    const double k = double(hand_target[0]);
    const mm_vec3_f64 p = {centre.x + double(q.x) + (s.x - centre.x) * k, centre.y + double(q.y) + (s.y - centre.y) * k,
                           centre.z + double(q.z) + (s.z - centre.z) * k};

    right_arm.world_transform = c;
    right_arm.target = p;
    right_arm.pole = character_pose_elbow_hint(s, character_pose_direction(s, p), -0.5, elbow_direction);
    right_arm.solve(r);

    // The left arm then keeps its last solution.
    if (!two_handed)
        return;
    const mm_vec3 offset = math_mat3_mul_vec3(r, left_hand_offset);
    // Uses the solved hand position, not the target, so the left hand keeps its offset even where
    // the right arm falls short.
    const mm_vec3_f64 p2 = {right_arm.hand_position.x + double(offset.x), right_arm.hand_position.y + double(offset.y),
                            right_arm.hand_position.z + double(offset.z)};
    const mm_vec3_f64 s2 = shoulder(1.0);
    left_arm.world_transform = c;
    left_arm.target = p2;
    left_arm.pole = character_pose_elbow_hint(s2, character_pose_direction(s2, p2), 0.5, elbow_direction);
    left_arm.solve(r);
}
