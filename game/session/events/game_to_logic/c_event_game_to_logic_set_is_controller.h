#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The player switched between a pad and keyboard and mouse.
class c_event_game_to_logic_set_is_controller : public event_game_to_logic_of_kind<3>
{
public:
    uint8_t is_controller = 0;
};
