#pragma once

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene_object_character;
class mm_network_api;
class mm_platform_base;

// The local player's death screen, once a tick: while it is up, the countdown to the main
// thread, the fade to black 5 s before the end and at the end one respawn request per
// incapacitation (in single-player rogue mode the run's end instead); while it is down, it
// opens once the local character's health is gone. Nothing reads a missing focus record.
void session_tick_incapacitation(c_game_state_logic& logic, mm_platform_base& platform, mm_network_api& session,
                                 c_scene_object_character* character, c_event_logic_to_game_queue& events);
