#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_vec.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A spent case a breech threw out, which the world turns into a loose object.
struct vehicle_world_cartridge
{
    uint32_t kind = 0;
    mm_mat4_f64 transform;
    mm_vec3 velocity{};
    uint8_t spent = 1;
};

// The world's projectile list as weapon blocks reach it; the world's list implements it.
class c_vehicle_world_projectiles
{
public:
    virtual ~c_vehicle_world_projectiles() = default;

    // Cases ejected this tick, oldest first; the world empties it.
    mm_queue<vehicle_world_cartridge> cartridges;
};
