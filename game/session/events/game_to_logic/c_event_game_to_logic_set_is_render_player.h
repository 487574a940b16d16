#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Whether the player's character is drawn in photo mode.
class c_event_game_to_logic_set_is_render_player : public event_game_to_logic_of_kind<13>
{
public:
    uint8_t render_player = 0;
};
