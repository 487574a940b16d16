#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The trims of the seat the player works, or none to show.
class c_event_logic_to_game_set_trim_ui : public event_logic_to_game_of_kind<46>
{
public:
    c_event_logic_to_game_set_trim_ui(bool shown_in, const float (&values_in)[4]) : shown(shown_in ? 1 : 0)
    {
        for (uint32_t i = 0; i < 4; ++i)
            values[i] = values_in[i];
    }

    uint8_t shown = 0;
    float values[4] = {};
};
