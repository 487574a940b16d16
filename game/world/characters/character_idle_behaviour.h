#pragma once

class c_scene_object_character;

// AI people turn towards a nearby player and now and then play an idle gesture. Runs just
// before the character's update; `reference` (the player's character) may be null.
void character_update_idle_behaviour(const c_scene_object_character* reference, c_scene_object_character& character);
