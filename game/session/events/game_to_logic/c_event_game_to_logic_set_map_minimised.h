#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The map screen closed (set) or opened.
class c_event_game_to_logic_set_map_minimised : public event_game_to_logic_of_kind<25>
{
public:
    uint8_t minimised = 0;
};
