#pragma once

// What a script sets a seat's controls to, as a player in it would: the four axes (each
// taken within -1 to 1), the six hotkeys and the trigger.
struct script_seat_override
{
    float axis_w = 0.0f;
    float axis_d = 0.0f;
    float axis_right = 0.0f;
    float axis_up = 0.0f;
    bool buttons[6] = {};
    bool trigger = false;
};
