#include "engine/net/records/c_inventory_item.h"
#include "game/render/submission/bone_rotation_slerp.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/services/items/c_item_data.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

namespace
{

using character_t = c_scene_object_character;

// Bone references (see c_scene_object_character::bones).
constexpr uint32_t head_ref = 2;
constexpr uint32_t chest_ref = 3;
constexpr uint32_t stomach_ref = 4;
constexpr uint32_t right_arm_refs[3] = {5, 6, 7};
constexpr uint32_t left_arm_refs[3] = {10, 11, 12};
// The chains run shoulder, elbow, hand.
constexpr uint32_t hand_in_chain = 2;
// Hands and fingers take no clip: the grip is the rest pose.
constexpr uint32_t hand_refs[5] = {7, 8, 9, 12, 13};

// The working-pose index of a referenced bone; -1 without it.
int32_t bone_index(const character_t& character, uint32_t ref, uint32_t count)
{
    const c_anim_rig::bone_ref* bone = character.bones[ref];
    if (bone == nullptr || bone->index < 0 || uint32_t(bone->index) >= count)
        return -1;
    return bone->index;
}

// How the held item turns the hand that grips it, in the hand's own frame: the right hand by
// the item's hand rotation; the second hand by that and its own, mirrored across the body.
mm_mat3 item_grip_turn(const character_t& character, bool second_hand)
{
    const uint32_t kind =
        character.owner_record != nullptr ? character.owner_record->inventory_data.get_held_item(false).item : 0;
    const c_item_data& item = c_item_data::get(kind);
    const mm_vec3& r = item.hand_rotation_offset;
    mm_mat3 turn;
    if (!second_hand)
    {
        math_mat3_from_euler(turn, r.x, r.y, r.z);
        return turn;
    }
    const mm_vec3& r2 = item.second_hand_rotation_offset;
    mm_mat3 own;
    math_mat3_from_euler(turn, r.x, -r.y, r.z);
    math_mat3_from_euler(own, r2.x, -r2.y, r2.z);
    return math_mat3_mul(turn, own);
}

// The arm chain's solved bones over the animated ones, blended by how far the reach has come;
// the hand's hold first turned by its grip of the item.
void apply_hold_pose(const character_t& character, const arm_ik_chain& arm, const uint32_t (&refs)[3],
                     const mm_mat3& grip, float h, uint32_t count)
{
    render_scene_bones& bones = render_scene_bone_arrays();
    for (uint32_t i = 0; i < 3; ++i)
    {
        const int32_t b = bone_index(character, refs[i], count);
        if (b < 0)
            continue;
        mm_mat4 hold = arm.bone_matrices[i];
        if (i == hand_in_chain)
            math_mat4_set_rotation(hold, math_mat3_mul(math_mat3_from_mat4(hold), grip));
        if (h >= 1.0f)
            bones.local[b] = hold;
        else
            bone_rotation_slerp(bones.local[b], bones.local[b], hold, h);
    }
}

} // namespace

void turn_character_spine(const character_t& character, bool preview, mm_mat4* local, uint32_t count)
{
    // The look turns the head, chest and stomach, each bone's own rotation first.
    mm_mat3 turns[3];
    character.get_spine_rotations(turns[0], turns[1], turns[2], preview);
    const uint32_t spine_refs[3] = {head_ref, chest_ref, stomach_ref};
    for (uint32_t i = 0; i < 3; ++i)
    {
        const int32_t b = bone_index(character, spine_refs[i], count);
        if (b >= 0)
            math_mat4_set_rotation(local[b], math_mat3_mul(math_mat3_from_mat4(local[b]), turns[i]));
    }
}

void adjust_character_pose(const character_t& character, bool preview, uint32_t count)
{
    render_scene_bones& bones = render_scene_bone_arrays();
    const c_anim_rig& body = character.rigs[character_t::rig_body];
    for (uint32_t ref : hand_refs)
    {
        const int32_t b = bone_index(character, ref, count);
        if (b >= 0 && uint32_t(b) < body.bones.count)
            bones.local[b] = body.bones.at(uint32_t(b))->bind_local;
    }

    turn_character_spine(character, preview, bones.local, count);

    const float h = character.reach_blend.get();
    if (h <= 0.0f)
        return;
    apply_hold_pose(character, character.right_arm, right_arm_refs, item_grip_turn(character, false), h, count);
    if (character.two_handed)
        apply_hold_pose(character, character.left_arm, left_arm_refs, item_grip_turn(character, true), h, count);
}

void pose_character_ragdoll(const character_t& character, const mm_mat4_f64& world, uint32_t count)
{
    render_scene_bones& bones = render_scene_bone_arrays();
    const c_anim_rig& body = character.rigs[character_t::rig_body];
    for (uint32_t b = 0; b < count && b < body.bones.count; ++b)
        bones.local[b] = body.bones.at(b)->bind_local;
    const mm_mat4_f64 to_character = math_mat4_f64_inverse(world);
    for (const character_ragdoll_entry& entry : character.ragdoll_bodies)
    {
        if (entry.body == nullptr || entry.bone >= count)
            continue;
        mm_mat4& local = bones.local[entry.bone];
        if (entry.parent_body == nullptr)
        {
            local = math_mat4_from_mat4_f64(math_mat4_f64_mul(to_character, entry.body->get_transform()));
            continue;
        }
        // Rotation relative to the parent's body, corrected to the bone's own frame; the bone
        // keeps its rest offset from its parent.
        const mm_mat4_f64 relative =
            math_mat4_f64_mul(math_mat4_f64_inverse(entry.parent_body->get_transform()), entry.body->get_transform());
        math_mat4_set_rotation(local, math_mat3_mul(math_mat3_from_mat4_f64(relative), entry.relative_rotation));
    }
}
