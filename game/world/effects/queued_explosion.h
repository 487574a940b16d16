#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// An explosion the host's world tick sends to every peer.
struct queued_explosion
{
    mm_vec3_f64 position;
    float magnitude = 0.0f;
    float pulse_strength = 0.0f;
    uint32_t pulse_duration = 0;
};
