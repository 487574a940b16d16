#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The pause menu opened or closed: the world stops or runs on.
class c_event_game_to_logic_set_is_simulation_paused : public event_game_to_logic_of_kind<1>
{
public:
    uint8_t paused = 0;
};
