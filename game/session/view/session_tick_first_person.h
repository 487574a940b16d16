#pragma once

#include <cstdint>

class c_game_state_logic;
class c_scene_object_character;

// The local character is drawn from its own eyes unless the camera is outside it: its own
// outside view, the third-person blend from half-way, photo mode or the game state's camera
// mode 2.
void session_tick_first_person(const c_game_state_logic& logic, c_scene_object_character& character,
                               const int32_t* camera_mode);
