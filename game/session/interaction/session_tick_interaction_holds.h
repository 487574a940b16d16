#pragma once

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene_object_character;
class mm_network_api;

// Step 3.3.5: an interaction held for exactly 20 ticks carries the survivor, the downed
// player or the carriable creature looked at, or grabs the handle looked at with the hand
// of that interaction; once per hold.
void session_tick_long_press(c_game_state_logic& logic, mm_network_api& session, c_scene_object_character& character);
// Steps 10.1 and 10.2: the keypad entry closes, and the blocks held down are let go at the
// point and with the name they were pressed with, once beyond reach of the eyes or when
// their body lost its physics object.
void session_tick_reach_checks(c_game_state_logic& logic, mm_network_api& session, c_scene_object_character& character,
                               c_event_logic_to_game_queue& events);
