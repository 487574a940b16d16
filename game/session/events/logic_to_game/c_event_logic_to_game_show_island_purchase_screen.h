#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The player used a purchase desk on an island not bought yet: the purchase screen opens with
// its price and the world's money. The island is named by its tile's grid cell, not by the
// tile, which may stream out on the logic thread while the screen is open.
class c_event_logic_to_game_show_island_purchase_screen : public event_logic_to_game_of_kind<38>
{
public:
    int32_t price = 0;
    int32_t currency = 0;
    int32_t cell_x = 0;
    int32_t cell_z = 0;
};
