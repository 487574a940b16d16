#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One wind streak: a turn about the vertical, a scale and its place.
struct wind_particle
{
    mm_mat4_f64 transform;
    uint32_t lifetime = 0;
    uint32_t age = 0;
    float visibility = 0.0f;
};

// The short streaks that drift with the wind round the viewer.
class c_wind_particles
{
public:
    uint32_t max_lifetime = 240;
    uint32_t min_lifetime = 120;
    float wind_x = 0.0f;
    float wind_z = 0.0f;
    float wind_strength = 0.0f;
    mm_queue<wind_particle> particles;
    c_resource_handle mesh;
    c_resource_handle texture;
    uint32_t segments = 20;
};
