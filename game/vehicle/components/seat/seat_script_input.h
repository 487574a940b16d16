#pragma once

#include <cstdint>

// The controls an addon script gives a seat, as a player sitting in it would: the four
// axes, further override values that a script write clears, and the first six hotkeys and
// the trigger.
struct seat_script_input
{
    static constexpr uint32_t hotkey_count = 6;

    float axis_ad = 0.0f;
    float axis_ws = 0.0f;
    float axis_right = 0.0f;
    float axis_up = 0.0f;
    float other_values[4] = {};
    uint8_t override_flag = 0;
    bool hotkeys[hotkey_count] = {};
    bool trigger = false;
    // A script has written them: until then the seat's inputs are left to whoever else sets
    // them (the AI drivers).
    bool is_set = false;
};
