/*
 * Carries three integers and a float to the main thread, whose handler for kind 7 copies them in
 * this order into a four-word array, the float as its bit pattern.
 */
#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The ocean's running tsunami or whirlpool for the creative menu's sliders.
class c_event_logic_to_game_update_wave_data_ui : public event_logic_to_game_of_kind<7>
{
public:
    c_event_logic_to_game_update_wave_data_ui(int32_t phase_in, int32_t kind_in, int32_t ticks_left_in,
                                              float magnitude_in)
        : phase(phase_in), kind(kind_in), ticks_left(ticks_left_in), magnitude(magnitude_in)
    {
    }

    int32_t phase = 0;
    int32_t kind = 0;
    int32_t ticks_left = 0;
    float magnitude = 0.0f;
};
