/*
 * Detaches the character, then rebuilds its physics as an undriven body that cannot spin.
 */
#include "game/app/game/departed_player_character.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/c_scene_object_character.h"

namespace
{
// The mode word of a body no player drives (dynamic).
constexpr uint16_t unoccupied_physics_mode = 256;
}

void departed_player_character_release(mm_physics_scene& physics, c_scene_object_character& character)
{
    character_detach_all(physics, character);
    character.destroy_physics(physics);
    character.create_physics(physics, false);
    // Creating the physics comes first because these settings belong to the new bodies; a capsule
    // that is null is skipped.
    for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(character.capsule),
                                          static_cast<mm_physics_scene_object*>(character.capsule_crouched)})
    {
        if (body == nullptr)
            continue;
        // A zero factor stops later turning, and the zero velocity clears any spin already there.
        physics.set_angular_factor(body, 0.0f);
        physics.set_angular_velocity(body, mm_vec3{0.0f, 0.0f, 0.0f});
    }
    // The mode is set before its flags are applied to the scene.
    character.set_physics_mode(unoccupied_physics_mode);
    character.apply_physics_mode_flags(physics);
}
