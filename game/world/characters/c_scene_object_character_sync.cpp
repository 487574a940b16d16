/*
 * Carries the simulated bodies' poses over to the character's transform and its ghosts: body, feet
 * and one per bone. The transform is taken from the capsule first, before the world matrix for the
 * bone ghosts is asked for.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"

void c_scene_object_character::sync_from_physics(mm_physics_scene& physics)
{
    if (capsule != nullptr)
        transform = capsule->get_transform();
    if (body_ghost != nullptr && capsule != nullptr)
        physics.set_transform_ghost(body_ghost, capsule->get_transform());
    if (feet_ghost != nullptr && sphere != nullptr)
    {
        // Where the foot will be after the next step, so the contact is not a tick late.
        mm_mat4_f64 feet;
        const mm_vec3_f64& at = math_mat4_f64_translation(sphere->get_transform());
        const mm_vec3 v = sphere->linear_velocity;
        // Falling at 6 m/s puts the ghost 0.1 m below the sphere. Only the position is passed on,
        // not the sphere's rolling rotation.
        feet.m[12] = at.x + double(v.x) / 60.0;
        feet.m[13] = at.y + double(v.y) / 60.0;
        feet.m[14] = at.z + double(v.z) / 60.0;
        physics.set_transform_ghost(feet_ghost, feet);
    }

    mm_mat4 local[max_bones], model[max_bones];
    const uint32_t count = evaluate_body_pose(local, model);
    if (count == 0)
        return;
    const mm_mat4_f64 world = get_world_transform(true, true);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Bones without a ghost are skipped, which covers the whole rig while a ragdoll has
        // replaced them.
        if (bone_hit_ghosts[i] == nullptr)
            continue;
        const c_anim_rig::bone& bone = *rigs[rig_body].bones.at(i);
        physics.set_transform_ghost(
            bone_hit_ghosts[i],
            math_mat4_f64_mul(world, math_mat4_f64_mul(math_mat4_f64_from_mat4(model[i]), bone.capsule_transform)));
    }
}
