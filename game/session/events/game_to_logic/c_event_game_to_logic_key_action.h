#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// A bound input action pressed (state 1) or released (any other state).
class c_event_game_to_logic_key_action : public event_game_to_logic_of_kind<22>
{
public:
    int32_t action = 0;
    int32_t state = 0;
};
