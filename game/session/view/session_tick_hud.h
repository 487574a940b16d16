#pragma once

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene;
class dynamic_object_data;

// The HUD's values of this tick, after the world has moved: the face mask, the weather, the
// running wave, the clock, the release prompts of the gripping hands and the seat's trims.
// `record` is the local player's record, null without one; its character may be missing.
void session_tick_post_hud(const c_game_state_logic& logic, c_scene& world, const dynamic_object_data* record,
                           c_event_logic_to_game_queue& events);
