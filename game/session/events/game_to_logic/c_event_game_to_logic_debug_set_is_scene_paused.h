#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer panel: the world held still between single steps.
class c_event_game_to_logic_debug_set_is_scene_paused : public event_game_to_logic_of_kind<41>
{
public:
    uint8_t paused = 0;
};
