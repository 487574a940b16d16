#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The panel's sliders go back to a field of view and a time of day (a fraction of a day).
class c_event_logic_to_game_reset_photo_mode_ui : public event_logic_to_game_of_kind<29>
{
public:
    c_event_logic_to_game_reset_photo_mode_ui(float field_of_view_in, float time_of_day_in)
        : field_of_view(field_of_view_in), time_of_day(time_of_day_in)
    {
    }

    float field_of_view = 0.0f;
    float time_of_day = 0.0f;
};
