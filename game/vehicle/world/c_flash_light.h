#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// A point light that fades out over its ticks; the renderer scales its colour and range by
// ticks left / total ticks. Its holder may move and recolour it until it expires.
struct c_flash_light
{
    mm_vec3_f64 position;
    // Kept by the renderer to draw the light's motion.
    mm_vec3_f64 previous_position;
    mm_vec3 colour{1.0f, 1.0f, 1.0f};
    float range = 10.0f;
    uint32_t ticks_left = 60;
    uint32_t total_ticks = 60;
    // Set: drawn only in the renderer's special view mode.
    uint8_t mode = 0;
    // Set when the world has dropped the light; a holder then asks for a new one.
    uint8_t expired = 0;
};
