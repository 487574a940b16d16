#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Photo mode entered or left.
class c_event_game_to_logic_set_is_photo_mode : public event_game_to_logic_of_kind<7>
{
public:
    uint8_t on = 0;
};
