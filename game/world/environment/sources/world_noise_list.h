#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A sound that creatures and people may hear: where, how far, how loud, and its age.
struct world_noise_record
{
    mm_vec3_f64 position = {0.0, 0.0, 0.0};
    float radius = 1.0f;
    float strength = 1.0f;
    uint32_t age = 0;
};

// The world's recent noises. Records last a fixed number of ticks.
struct world_noise_list
{
    static constexpr uint32_t lifetime_ticks = 65;

    mm_queue<world_noise_record> records;

    // A new record with the defaults, for the caller to fill.
    world_noise_record& append();
    // Ages every record by one tick and drops those that reached the lifetime.
    void tick();
};
