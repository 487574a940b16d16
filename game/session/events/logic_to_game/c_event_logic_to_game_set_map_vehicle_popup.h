#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The host's answer to a vehicle picked on the map: how many other vehicles stand on that
// vehicle's workbench. The map screen is the main thread's, so the logic says it here.
class c_event_logic_to_game_set_map_vehicle_popup : public event_logic_to_game_of_kind<67>
{
public:
    explicit c_event_logic_to_game_set_map_vehicle_popup(uint32_t value_in) : value(value_in) {}

    uint32_t value = 0;
};
