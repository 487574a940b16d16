#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// A vehicle of the peer's container as the host lists them afresh every server update.
struct world_vehicle_marker
{
    mm_vec3_f64 position;
    // 100 × the square of the diagonal of the vehicle's box.
    float size = 0.0f;
    uint32_t vehicle_id = 0;
};
