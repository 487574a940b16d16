#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_scene_clouds;
class c_scene_object_light_omni;
class c_vehicle_world_ocean;
class c_world_clock;

// A column of coloured puffs rising from a point with a flickering light at its source,
// such as a signal flare's smoke. Its owner (a dynamic object) creates it and sets where,
// what colour, how many puffs and for how long.
class c_smoke_plume
{
public:
    struct puff
    {
        mm_mat4_f64 transform;
        mm_mat4_f64 transform_prev;
        mm_mat4 rotation_scale;
        mm_mat4 scale_matrix;
        mm_vec3_f64 position{};
        mm_vec3 scale{};
        mm_vec3 drawn_size{};
        // Ticks.
        float lifetime = 0.0f;
        float age = 0.0f;
        // The smoke colour in linear light, and black; both opaque.
        uint32_t colour = 0;
        uint32_t colour_dark = 0;
        // x, rise, z.
        mm_vec3 drift{};
    };

    mm_queue<puff> puffs;
    mm_vec3_f64 source_position{};
    // Owned by whoever owns the plume; may be null.
    c_scene_object_light_omni* light = nullptr;
    uint8_t emitting = 1;
    // Set by the update: no smoke comes from a source under water.
    uint8_t underwater = 0;
    // When set, emitting stops once ticks_left has run out.
    uint8_t counted = 0;
    uint32_t ticks_left = 0;
    uint32_t max_puffs = 0;
    // sRGB red, green, blue.
    uint8_t colour[3] = {255, 255, 255};

    // Once per world tick: the clock's rate is the time step and the clouds' wind drifts the smoke.
    void update(const c_world_clock& clock, const c_scene_clouds& clouds, const c_vehicle_world_ocean& ocean);
    // A new puff at the source, with its colour, size, drift, lifetime and a random turn.
    void spawn_puff(puff& record, const mm_vec3_f64& source) const;
};
