#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Creative menu: an item of the type into the player's selected slot.
class c_event_game_to_logic_give_equipment : public event_game_to_logic_of_kind<61>
{
public:
    int32_t item_type = 0;
    float value = 0.0f;
    int32_t data = 0;
};
