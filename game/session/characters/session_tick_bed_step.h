#pragma once

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene_object_character;
class mm_network_api;

// The local player's bed state as its character has it, then, while it sits in no seat,
// the seat's control labels cleared for the main thread.
void session_tick_bed_step(c_game_state_logic& logic, mm_network_api& session, c_scene_object_character& character,
                           c_event_logic_to_game_queue& events);
