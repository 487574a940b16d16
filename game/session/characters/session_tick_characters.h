#pragma once

class c_application_data;
class c_event_logic_to_game_queue;
class c_game_state_logic;
class mm_file_system;
class mm_network_api;
class mm_platform_base;

// A character whose look changed is dressed again, once a tick.
void session_tick_character_appearance(c_game_state_logic& logic, mm_file_system& files);

// The rules of every live character after the world tick: the presence zones counted
// afresh, then per character its phase, its character tick and its hold forces.
void session_tick_character_rules(c_game_state_logic& logic, const c_application_data* application,
                                  mm_platform_base& platform, mm_network_api& session,
                                  c_event_logic_to_game_queue& events);
