#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_application_data;
class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene_object_character;
class mm_network_api;

// The tooltip text of what the session's player looks at, as `viewer` would be offered it,
// appended to `out` (which it returns); `interactable` and `hide_text` are written only where
// a target decides them. Nothing is written unless labels are on (`label_level` 1 or more)
// and the viewer is free, seated, or carrying a character or a creature. Key prompts appear
// only with the pinned keybind hints.
mm_string& build_interactable_tooltip(c_game_state_logic& logic, mm_string& out, c_event_logic_to_game_queue& queue,
                                      const c_scene_object_character* viewer, mm_network_api* network_session,
                                      uint8_t& interactable, uint8_t& hide_text,
                                      const c_application_data* application_data, int32_t label_level);
