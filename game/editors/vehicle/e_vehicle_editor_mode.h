#pragma once

#include <cstdint>

// The vehicle editor's tool mode: what the mouse does. Only vehicle_editor_set_mode changes it.
enum e_vehicle_editor_mode : int32_t
{
    mode_build = 0,
    mode_erase = 1,
    mode_select = 2,
    mode_move = 3,
    mode_logic = 4,
    mode_merge = 5,
    // A Workshop upload: the new item is being created, then its update submitted.
    mode_workshop_creating = 6,
    mode_workshop_submitting = 7,
    mode_selection = 8,
    mode_microcontroller = 9,
    mode_paint = 10,
};
