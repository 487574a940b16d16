#pragma once

class c_game_state_logic;
class c_scene_object_character;

// Where a character's head turns, once a tick outside photo mode: the look (the camera's for
// the local character, the replicated one for others) relative to the body, held within
// limits that the selected item narrows (an aimed item: 0.785 rad sideways, 1.100 up and
// down; a two-handed one 0.628 both), raised by a reload. The local character's head eases a
// quarter of the way towards it each tick.
void session_tick_head_orientation(c_game_state_logic& logic, c_scene_object_character& character);

// The compartment of a running vehicle the character stands in: every vehicle whose bounds,
// grown by 3 m, hold the character looks the position up in its bodies' compartments.
void session_tick_character_compartment(c_game_state_logic& logic, c_scene_object_character& character);
