#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The heading a held compass shows, in whole degrees 0 to 359.
class c_event_logic_to_game_update_inventory_ui_compass : public event_logic_to_game_of_kind<61>
{
public:
    explicit c_event_logic_to_game_update_inventory_ui_compass(int32_t heading_in) : heading(heading_in) {}

    int32_t heading = 0;
};
