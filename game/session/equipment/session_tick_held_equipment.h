#pragma once

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene_object_character;
class mm_network_api;

// Where the local player's held explosive charge would stick: the world's placement record
// is cleared, then, while a charge is held and not locked, a 3 m ray from the view along the
// camera finds the first thing that is not the player.
void session_tick_charge_placement(c_game_state_logic& logic, c_scene_object_character& local_character);

// The held items of every live character, once a tick: each slot's in-use lock (a change
// switches the item off and runs its effects), a held rope, cable or hose end kept at the
// hand, the weapon's kick easing off and its countdowns, and what the held item asks of the
// pose: the reload's blend and the ammunition it moves, the hold values and the aim and raise
// blends.
void session_tick_held_items(c_game_state_logic& logic, mm_network_api& session, c_event_logic_to_game_queue& events);
