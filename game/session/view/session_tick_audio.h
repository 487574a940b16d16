#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_game_state_logic;
class c_scene;
class c_scene_object_character;
class mm_file_system;

// The world's positional sounds and its wind, rain and ocean beds advanced for this tick.
void session_tick_update_audio(c_scene& world, mm_file_system& files);

// Where the player hears from: the camera without a local character, in its outside view or
// in photo mode, else the character's view point. The ambient beds, the world's positional
// pool and weather blend, and the audio system's listener all take it. Returns it.
mm_vec3_f64 session_tick_place_listener(const c_game_state_logic& logic, c_scene& world,
                                 const c_scene_object_character* character);
