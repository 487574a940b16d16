#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Whether the photo camera rolls with the player.
class c_event_game_to_logic_set_is_roll_with_player : public event_game_to_logic_of_kind<12>
{
public:
    uint8_t roll_with_player = 0;
};
