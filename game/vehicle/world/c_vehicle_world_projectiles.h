#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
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

// The sound a shot makes where it was fired; the world plays or ignores it.
struct vehicle_world_shot_report
{
    mm_vec3_f64 position;
    float loudness = 0.0f;
    float size = 0.0f;
    int32_t sound = 0;
};

// The world's projectile list as weapon blocks reach it; the world's list implements it.
class c_vehicle_world_projectiles
{
public:
    virtual ~c_vehicle_world_projectiles() = default;

    // A round in flight from a vehicle weapon.
    virtual void add_projectile(int32_t kind, int32_t damage, const mm_vec3_f64& position, const mm_vec3& velocity,
                                uint32_t value) = 0;

    // Cases ejected this tick, oldest first; the world empties it.
    mm_queue<vehicle_world_cartridge> cartridges;
    // Shots fired this tick, oldest first; the world empties it.
    mm_queue<vehicle_world_shot_report> reports;
};
