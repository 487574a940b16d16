/*
 * Acts only while climb_ticks is non-zero, so a call outside a climb leaves the foot joint's pivot
 * as it is.
 */
#include "game/world/characters/attachments/character_climb_cancel.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/world/characters/c_scene_object_character.h"

void character_cancel_climb(mm_physics_scene& scene, c_scene_object_character& character)
{
    if (character.climb_ticks == 0)
        return;
    character.climb_ticks = 0;
    if (character.feet_joint != nullptr)
        scene.set_constraint_ball_socket_pivot_a(character.feet_joint, {0.0f, -0.64f, 0.0f});
}
