#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The death screen's countdown: whole seconds until the character dies, drawn in red while
// `urgent` (the record's damaged flag).
class c_event_logic_to_game_set_incapacitated_timer : public event_logic_to_game_of_kind<19>
{
public:
    c_event_logic_to_game_set_incapacitated_timer(uint8_t urgent_in, int32_t seconds_in)
        : urgent(urgent_in), seconds(seconds_in)
    {
    }

    uint8_t urgent = 0;
    int32_t seconds = 0;
};
