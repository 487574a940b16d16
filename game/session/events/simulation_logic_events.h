#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/session/states/c_game_state_menus.h"

#include <cstdint>

class c_application_data;
class c_event_logic_to_game;
class c_game_state_simulation;
class mm_platform;

// The parts of the simulation's logic-event handling that live in files of their own.

// The photo camera's slider rule: the position between min and max, snapped to the step
// when there is one, kept within min and max.
float photo_mode_slider_value(const c_game_state_menus::photo_mode_slider& slider);

// The kinds that reach the HUD and the map through the HUD service; false for any other.
bool simulation_apply_hud_event(c_game_state_simulation& state, mm_platform& platform, c_application_data& data,
                                c_event_logic_to_game& event);
// The map picture's records and the scripts' popups; false for any other kind.
bool simulation_apply_map_and_popup_event(c_game_state_simulation& state, mm_platform& platform,
                                          c_event_logic_to_game& event);
// The key hint of a handle (1 the use prompt, 0 the alternative one): its bracketed key
// text, then its place over the world point.
void simulation_place_key_hint(c_game_state_simulation& state, mm_platform& platform, int32_t handle,
                               const mm_vec3_f64& position);
