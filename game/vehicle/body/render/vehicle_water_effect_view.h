#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// What the renderer hands a body's water effects each frame: the camera's axes, which
// billboards face, and the tint of the foam.
struct vehicle_water_effect_view
{
    mm_vec3 camera_up{0.0f, 1.0f, 0.0f};
    mm_vec3 camera_right{1.0f, 0.0f, 0.0f};
    // Packed as the colour bytes r, g, b, a.
    uint32_t tint = 0xFFFFFFFFu;
};
