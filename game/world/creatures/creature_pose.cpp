/*
 * Builds a creature's bone matrices from its animation state. compute_skinning blends two clips
 * into local bone matrices, lets apply_pose_turns add the head look and the jaw, and turns the
 * result into skin matrices. It also stores the head and jaw frames that the head look, the bite
 * test and the debug drawing start from, so those see the last computed pose. evaluate_rest_pose
 * gives the plain first frame and changes nothing in the creature.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include <algorithm>

namespace
{

// Index 0 counts as no bone, as do negative ones, so the first bone of a rig cannot be turned this
// way.
bool creature_pose_has(const c_anim_rig::bone_ref* bone, uint32_t count)
{
    return bone != nullptr && bone->index > 0 && uint32_t(bone->index) < count;
}

// Turns a bone about its own axes, keeping where it sits.
void creature_pose_turn(mm_mat4& local, const mm_mat4& turn)
{
    const mm_vec3 kept = math_mat4_translation(local);
    local = math_mat4_mul(local, turn);
    math_mat4_translation(local) = kept;
}

// The rig the kind's animation row plays its clips on.
const c_anim_rig& creature_animation_rig(const creature_type_info& row)
{
    // Related kinds share one set of clips: the bears 1, 2 and 3 all name kind 1. A source outside
    // the table falls back to the row's own rig.
    const creature_type_info* source = creature_types_get(row.anim_source_type);
    return source != nullptr ? source->rig : row.rig;
}

// Size of the stack arrays below. Both public methods cut capacity to it, so bones from 64 on are
// not computed.
constexpr uint32_t creature_pose_most = 64;

} // namespace

// Has to run between the blend, which fills local, and the skinning, which reads it.
void c_scene_object_creature::apply_pose_turns(mm_mat4* local, uint32_t count) const
{
    if (head_look_active)
    {
        mm_mat4 turn;
        // Neck and head take half each, so the two add up: a yaw of 1.0 becomes 0.5 and 0.5. If
        // one bone is missing, its half is lost.
        math_mat4_set_euler(turn, head_look_pitch * 0.5f, head_look_yaw * 0.5f, 0.0f);
        for (const c_anim_rig::bone_ref* bone : {neck_bone, head_bone})
            if (creature_pose_has(bone, count))
                creature_pose_turn(local[bone->index], turn);
    }
    if (dragged_object != nullptr && creature_pose_has(jaw_bone, count))
    {
        // Drops the clip's turn of the jaw while something is held and keeps only its position, so
        // the mouth does not chew on what it carries.
        const mm_vec3 kept = math_mat4_translation(local[jaw_bone->index]);
        local[jaw_bone->index] = math_mat4_make_identity();
        math_mat4_translation(local[jaw_bone->index]) = kept;
    }
}

uint32_t c_scene_object_creature::compute_skinning(mm_mat4* skin, uint32_t capacity)
{
    if (type_info == nullptr || skin == nullptr || capacity == 0)
        return 0;
    capacity = std::min(capacity, creature_pose_most);
    const c_anim_rig& rig = creature_animation_rig(*type_info);
    mm_mat4 local[creature_pose_most];
    mm_mat4 model[creature_pose_most];
    const creature_anim_state& before = anim.states[anim.previous];
    const creature_anim_state& now = anim.states[anim.current];
    // The clips come from the animation rig but the skinning below uses the kind's own, so both
    // rigs must agree on what each bone index means.
    rig.evaluate_blend(anim.blend, before.clip, now.clip, before.time, now.time, local, capacity);
    apply_pose_turns(local, capacity);
    uint32_t count = 0;
    type_info->rig.compute_skinning_matrices(local, skin, model, count, capacity);
    const auto scaled = [&](const c_anim_rig::bone_ref* bone) {
        mm_mat4 out;
        if (bone == nullptr || bone->index <= 0 || uint32_t(bone->index) >= count)
            return out;
        out = skin[bone->index];
        mm_vec3& t = math_mat4_translation(out);
        // Only the position grows with size; the axes stay unscaled. At size 2 an offset of 0.5
        // becomes 1.0, ready to be multiplied onto the world transform.
        t = {t.x * size, t.y * size, t.z * size};
        return out;
    };
    // Taken after the pose turns, so head_matrix includes the current yaw and pitch, as
    // update_head_look expects.
    head_matrix = scaled(head_bone);
    jaw_matrix = scaled(jaw_bone);
    return count;
}

uint32_t c_scene_object_creature::evaluate_rest_pose(mm_mat4* model, uint32_t capacity) const
{
    if (type_info == nullptr || model == nullptr || capacity == 0)
        return 0;
    capacity = std::min(capacity, creature_pose_most);
    mm_mat4 local[creature_pose_most];
    mm_mat4 skin[creature_pose_most];
    const c_anim_rig& rig = creature_animation_rig(*type_info);
    const int32_t clip = anim.states[0].clip;
    // The same clip at time 0 on both sides, so the blend weight makes no difference.
    rig.evaluate_blend(anim.blend, clip, clip, 0, 0, local, capacity);
    uint32_t count = 0;
    // Here model is the result and skin the scratch array, the reverse of compute_skinning.
    rig.compute_skinning_matrices(local, skin, model, count, capacity);
    return count;
}
