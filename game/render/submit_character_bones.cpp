/*
 * Reads single bones out of a drawn character's bone matrices, places them in the world, and
 * stores on the character the ones that outlast the draw. A bone the rig lacks gives a null pose,
 * and each user picks its own fallback.
 */
#include "game/render/scene_submission.h"
#include "game/render/submit_character_steps.h"
#include "game/world/characters/c_scene_object_character.h"

namespace
{

constexpr uint32_t right_hand_ref = 1;
constexpr uint32_t head_ref = 2;
constexpr uint32_t chest_ref = 3;
constexpr uint32_t right_shoulder_ref = 5;

// The bind-space pose of a referenced bone; null without the bone.
const mm_mat4* bone_pose(const character_draw& d, uint32_t ref)
{
    const c_anim_rig::bone_ref* bone = d.character.bones[ref];
    // The index is signed, so a negative one has to be refused before the cast; with a bone_count
    // of 30, index 29 is the last accepted.
    if (bone == nullptr || bone->index < 0 || uint32_t(bone->index) >= d.bone_count)
        return nullptr;
    return &d.model[bone->index];
}

} // namespace

mm_mat4_f64 character_bone_frame(const character_draw& d, uint32_t bone_ref)
{
    // The table size is tested before bone_pose indexes the table. Without a pose the character's
    // own world frame is the answer.
    const mm_mat4* pose = bone_ref < c_scene_object_character::bone_ref_count ? bone_pose(d, bone_ref) : nullptr;
    if (pose == nullptr)
        return d.world;
    return math_mat4_f64_mul(d.world, math_mat4_f64_from_mat4(*pose));
}

mm_mat4_f64 character_previous_frame(const character_draw& d, const mm_mat4_f64& frame)
{
    // The inverse of the current world takes the frame into the character's space, and the
    // previous world takes it out again. The bone's own movement since then is not included.
    return math_mat4_f64_mul(d.previous, math_mat4_f64_mul(math_mat4_f64_inverse(d.world), frame));
}

void store_character_bones(const character_draw& d)
{
    c_scene_object_character& character = d.character;
    for (uint32_t i = 0; i < d.bone_count && i < c_scene_object_character::max_bones; ++i)
        character.skinning_matrices[i] = d.model[i];
    // The hand of the frame before, for what follows the hand (a held rope's end); a second
    // view of the same tick keeps the main view's.
    if (!d.s.secondary_view())
        character.attachment_matrices[4] = character.attachment_matrices[3];
    // Slot 3 is the right hand, so the copy into slot 4 has to come before this loop. A missing
    // bone leaves its slot as it was.
    const uint32_t refs[4] = {chest_ref, head_ref, right_shoulder_ref, right_hand_ref};
    for (uint32_t i = 0; i < 4; ++i)
        if (const mm_mat4* pose = bone_pose(d, refs[i]))
            character.attachment_matrices[i] = *pose;
    if (const mm_mat4* head = bone_pose(d, head_ref))
        character.head_point = math_mat4_translation(*head);
    character.head_transforms[0] = character_bone_frame(d, head_ref);
    character.head_transforms[1] = character_bone_frame(d, chest_ref);
    character.head_transforms[2] = character_bone_frame(d, right_hand_ref);
}
