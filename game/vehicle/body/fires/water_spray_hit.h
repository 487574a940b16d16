#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Where a water jet struck a vehicle body this tick; the container puts out fire around it
// once the vehicles have ticked.
struct water_spray_hit
{
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_f64 point;
};

using water_spray_hit_list = mm_queue<water_spray_hit>;
