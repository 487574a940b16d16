/*
 * Reads and adds to a character's two damage fields for callers that see only its forward
 * declaration. Adding accumulates without clamping: 5 onto a stored 10 gives 15.
 */
#include "game/session/characters/character_damage_inputs.h"

#include "game/world/characters/c_scene_object_character.h"

float character_direct_damage(const c_scene_object_character& character)
{
    return character.burn_health_rate_a;
}

float character_scaled_damage(const c_scene_object_character& character)
{
    return character.hit_damage;
}

void add_character_direct_damage(c_scene_object_character& character, float amount)
{
    character.burn_health_rate_a += amount;
}

void add_character_scaled_damage(c_scene_object_character& character, float amount)
{
    character.hit_damage += amount;
}
