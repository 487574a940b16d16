#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer panel: how vehicles are drawn.
class c_event_game_to_logic_debug_set_vehicle_render_mode : public event_game_to_logic_of_kind<40>
{
public:
    int32_t mode = 0;
};
