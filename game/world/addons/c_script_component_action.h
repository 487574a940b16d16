#pragma once

#include <cstdint>

// One component write a script queued: what it does, to which component of which vehicle,
// and how many manager ticks it has been processed.
struct c_script_component_action
{
    enum e_kind : int32_t
    {
        kind_button_press = 0,
        kind_keypad = 1,
        kind_tank = 2,
        kind_battery = 3,
        kind_hopper = 4,
        kind_gun = 5,
    };

    int32_t voxel_x = 0;
    int32_t voxel_y = 0;
    int32_t voxel_z = 0;
    uint32_t vehicle_id = 0;
    int32_t age = 0;
    // Keypad value, tank amount, battery charge, hopper count or gun ammunition.
    float value = 0.0f;
    // The keypad's second value.
    float value2 = 0.0f;
    // Fluid type (tank) or ore type (hopper).
    int32_t type_value = 0;
    int32_t action_kind = kind_button_press;
};
