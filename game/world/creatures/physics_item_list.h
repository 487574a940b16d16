#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A loose sphere-shaped item moving through the world.
struct physics_item
{
    mm_vec3_f64 position;
    // Metres per tick.
    mm_vec3 velocity{0.0f, 0.0f, 0.0f};
};

// An item that is to become a dynamic object: the host makes the record on its next tick.
struct physics_item_spawn_request
{
    mm_mat4_f64 transform;
    // The dynamic object's type and the amount it holds.
    int32_t type = 0;
    uint32_t amount = 1;
    // Where the new body's first push lands, relative to its centre.
    mm_vec3 point{0.0f, 0.0f, 0.0f};
};

// The world's sphere-shaped physics items and the dynamic objects they asked for.
struct physics_item_list
{
    mm_queue<physics_item> items;
    mm_queue<physics_item_spawn_request> spawn_requests;
};
