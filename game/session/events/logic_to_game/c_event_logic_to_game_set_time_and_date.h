#pragma once

#include "game/session/events/c_event_logic_to_game.h"
#include "game/world/environment/clock/world_date_time.h"

// The world's calendar and the time of day, for the HUD clock, the sleep menu and the map.
class c_event_logic_to_game_set_time_and_date : public event_logic_to_game_of_kind<26>
{
public:
    c_event_logic_to_game_set_time_and_date(float time_of_day_in, const world_date_time& calendar_in)
        : calendar(calendar_in), time_of_day(time_of_day_in)
    {
    }

    world_date_time calendar;
    // A fraction of the day, 0 to 1.
    float time_of_day = 0.0f;
};
