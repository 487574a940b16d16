#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer input: free flight on or off; landing puts the player where the camera is.
class c_event_game_to_logic_debug_toggle_flying : public event_game_to_logic_of_kind<55>
{
public:
    uint8_t flying = 0;
};
