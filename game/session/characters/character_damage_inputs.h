#pragma once

class c_scene_object_character;

// The character's two per-tick damage inputs that damage events add to and the vitals turn
// into health loss: the direct rate (`burn_health_rate_a`, per second) and the damage
// already scaled by what the character wears (`hit_damage`).
float character_direct_damage(const c_scene_object_character& character);
float character_scaled_damage(const c_scene_object_character& character);
void add_character_direct_damage(c_scene_object_character& character, float amount);
void add_character_scaled_damage(c_scene_object_character& character, float amount);
