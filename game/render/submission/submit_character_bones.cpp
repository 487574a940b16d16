/*
 * Turns a character's bind-space bone poses into world frames, stores them on the character for
 * later readers, and measures a world box around the bones. Bones are looked up by reference
 * number through one helper that returns null when the bone is absent, and the frame functions
 * then fall back to the character's own world frame.
 */
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/world/characters/c_scene_object_character.h"

#include <algorithm>

namespace
{

constexpr uint32_t right_hand_ref = 1;
constexpr uint32_t head_ref = 2;
constexpr uint32_t chest_ref = 3;
constexpr uint32_t right_shoulder_ref = 5;

constexpr double bone_box_margin = 5.0;

// The bind-space pose of a referenced bone; null without the bone.
const mm_mat4* bone_pose(const c_scene_object_character& character, const mm_mat4* model, uint32_t count,
                         uint32_t ref)
{
    // Guards both steps of the lookup: the reference must lie within the character's table, and
    // the bone's index within the `count` matrices of `model`.
    const c_anim_rig::bone_ref* bone = ref < c_scene_object_character::bone_ref_count ? character.bones[ref] : nullptr;
    if (bone == nullptr || bone->index < 0 || uint32_t(bone->index) >= count)
        return nullptr;
    return &model[bone->index];
}

mm_mat4_f64 bone_frame(const mm_mat4_f64& world, const mm_mat4* pose)
{
    if (pose == nullptr)
        return world;
    return math_mat4_f64_mul(world, math_mat4_f64_from_mat4(*pose));
}

} // namespace

mm_mat4_f64 character_bone_frame(const character_draw& d, uint32_t bone_ref)
{
    return bone_frame(d.world, bone_pose(d.character, d.model, d.bone_count, bone_ref));
}

// Takes `frame` into the character's own space and out again through the previous transform, so it
// moves rigidly with the body. Without rotation, a frame at x = 12 on a character now at 10 and
// before at 9 lands at 11.
mm_mat4_f64 character_previous_frame(const character_draw& d, const mm_mat4_f64& frame)
{
    return math_mat4_f64_mul(d.previous, math_mat4_f64_mul(math_mat4_f64_inverse(d.world), frame));
}

void store_character_bones(const character_draw& d)
{
    store_character_pose(d.character, d.world, d.model, d.bone_count, d.s.secondary_view());
}

void store_character_pose(c_scene_object_character& character, const mm_mat4_f64& world, const mm_mat4* model,
                          uint32_t count, bool keep_previous_hand)
{
    for (uint32_t i = 0; i < count && i < c_scene_object_character::max_bones; ++i)
        character.skinning_matrices[i] = model[i];
    // The hand of the frame before, for what follows the hand (a held rope's end); a second
    // view of the same tick keeps the main view's.
    if (!keep_previous_hand)
        character.attachment_matrices[4] = character.attachment_matrices[3];
    // The order sets the slots: 0 chest, 1 head, 2 right shoulder, 3 right hand. Slot 3 is
    // overwritten below, so its copy into slot 4 has to come first. A missing bone leaves its slot
    // with the earlier value.
    const uint32_t refs[4] = {chest_ref, head_ref, right_shoulder_ref, right_hand_ref};
    for (uint32_t i = 0; i < 4; ++i)
        if (const mm_mat4* pose = bone_pose(character, model, count, refs[i]))
            character.attachment_matrices[i] = *pose;
    const mm_mat4* head = bone_pose(character, model, count, head_ref);
    if (head != nullptr)
        character.head_point = math_mat4_translation(*head);
    // Unlike the slots above, these are written even without the bone, and then hold `world`.
    character.head_transforms[0] = bone_frame(world, head);
    character.head_transforms[1] = bone_frame(world, bone_pose(character, model, count, chest_ref));
    character.head_transforms[2] = bone_frame(world, bone_pose(character, model, count, right_hand_ref));
}

// Starts from the character's origin, so with a `count` of 0 the result is still a valid box, 10 m
// on a side. Only bone origins are measured; the margin leaves room for the mesh around them.
mm_aabb_f64 character_bone_box(const mm_mat4_f64& world, const mm_mat4* model, uint32_t count)
{
    mm_aabb_f64 box{math_mat4_f64_translation(world), math_mat4_f64_translation(world)};
    for (uint32_t i = 0; i < count; ++i)
    {
        const mm_vec3& p = math_mat4_translation(model[i]);
        const mm_vec3_f64 w = math_mat4_f64_transform_point(world, {double(p.x), double(p.y), double(p.z)});
        box.min = {std::min(box.min.x, w.x), std::min(box.min.y, w.y), std::min(box.min.z, w.z)};
        box.max = {std::max(box.max.x, w.x), std::max(box.max.y, w.y), std::max(box.max.z, w.z)};
    }
    const double m = bone_box_margin;
    return {{box.min.x - m, box.min.y - m, box.min.z - m}, {box.max.x + m, box.max.y + m, box.max.z + m}};
}
