#pragma once

class c_game_state_logic;
class mm_network_api;

// Once a tick for every live character: whether a roof shelters it from the rain (a ray
// from far up-rain down to it), and the spawn drop of a character placed in the air: while
// its placement countdown runs and the tile below has loaded, it is put on what lies below
// (the ocean's surface when that is higher), and the local player's character tells the host.
void session_tick_shelter_and_drop(c_game_state_logic& logic, mm_network_api& session);
