#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_vec.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A dynamic object that the physics items asked the host to make: where, of which type
// (a dynamic object type) and amount, and the point, relative to the new body's centre,
// where its first push lands.
struct physics_item_spawn_request
{
    mm_mat4_f64 transform;
    int32_t type = 0;
    uint32_t amount = 1;
    mm_vec3 point{0.0f, 0.0f, 0.0f};
};

// The world's sphere-shaped physics items. Its first form holds only the dynamic-object
// spawns they queue, which the host's world tick makes and empties.
class c_physics_items
{
public:
    mm_queue<physics_item_spawn_request> spawn_requests;
};
