#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The weather and the running tsunami or whirlpool as the player feels them, for the HUD and
// the creative menu.
struct weather_ui_data
{
    int32_t wave_phase = 0;
    // 0 tsunami, 1 whirlpool.
    int32_t wave_kind = 0;
    float wave_progress = 0.0f;
    int32_t wave_hold_ticks = 0;
    float time_of_day = 0.0f;
    float weather_fog = 0.0f;
    float weather_rain = 0.0f;
    float weather_wind = 0.0f;
    // Set while the game settings leave the weather to the world.
    uint8_t weather_not_overridden = 0;
    // Radians.
    float wind_direction = 0.0f;
    uint8_t storm_active = 0;
};

class c_event_logic_to_game_set_weather_ui : public event_logic_to_game_of_kind<45>
{
public:
    explicit c_event_logic_to_game_set_weather_ui(const weather_ui_data& data_in) : data(data_in) {}

    weather_ui_data data;
};
