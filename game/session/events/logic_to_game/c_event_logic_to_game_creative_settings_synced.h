#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The host's creative-menu settings reached this peer's game settings: the creative menu's
// three override selectors show the weather, time and wind overrides, the map takes the
// settings anew and the menu's unsent changes are dropped. The logic thread says so here
// rather than touching the menu, which the main thread owns.
class c_event_logic_to_game_creative_settings_synced : public event_logic_to_game_of_kind<66>
{
public:
    c_event_logic_to_game_creative_settings_synced(bool override_weather_in, bool override_time_in,
                                                   bool override_wind_in)
        : override_weather(override_weather_in ? 1 : 0), override_time(override_time_in ? 1 : 0),
          override_wind(override_wind_in ? 1 : 0)
    {
    }

    uint8_t override_weather = 0;
    uint8_t override_time = 0;
    uint8_t override_wind = 0;
};
