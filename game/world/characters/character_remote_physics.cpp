/*
 * Puts a remotely steered player character under kinematic control by setting its two mode flags,
 * stopping both capsules and then having the character apply the flags to the scene.
 */
#include "game/world/characters/character_remote_physics.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

void character_apply_remote_physics_rule(mm_physics_scene& scene, c_scene_object_character& character)
{
    // A character without an owner record is left unchanged too, as its type can't be read.
    if (character.owner_record == nullptr || character.owner_record->char_type != 0 || character.is_local)
        return;
    character.physics_kinematic = 1;
    character.physics_dynamic = 0;
    character_stop_turning(scene, character);
    character.apply_physics_mode_flags(scene);
}

void character_stop_turning(mm_physics_scene& scene, c_scene_object_character& character)
{
    for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(character.capsule),
                                          static_cast<mm_physics_scene_object*>(character.capsule_crouched)})
    {
        if (body == nullptr)
            continue;
        // A zero factor keeps later torque from turning the body; spin it already has must be
        // cleared separately.
        scene.set_angular_factor(body, 0.0f);
        scene.set_angular_velocity(body, {0.0f, 0.0f, 0.0f});
    }
}
