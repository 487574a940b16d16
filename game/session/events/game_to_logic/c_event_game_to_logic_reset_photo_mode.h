#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The photo camera back to the player's, its panel values too with `reset_values`.
class c_event_game_to_logic_reset_photo_mode : public event_game_to_logic_of_kind<10>
{
public:
    uint8_t reset_values = 1;
};
