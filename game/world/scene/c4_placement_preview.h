#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

// Where the local player's explosive charge would be placed, as the renderer shows it: green
// when the place is valid, red when not. Absent until something in the world shows one.
struct c4_placement_preview
{
    bool shown = false;
    bool valid = false;
    mm_mat4_f64 transform;
    mm_mat4_f64 previous_transform;
};
