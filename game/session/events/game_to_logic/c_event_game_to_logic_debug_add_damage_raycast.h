#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer panel: damage where each player's view ray hits a vehicle.
class c_event_game_to_logic_debug_add_damage_raycast : public event_game_to_logic_of_kind<44>
{
public:
    int32_t amount = 0;
};
