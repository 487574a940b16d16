#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One particle of a hull's foam or of a splash's droplets.
struct foam_particle
{
    mm_vec3_f64 position;
    // Metres per tick.
    mm_vec3 velocity;
    uint32_t life = 0;
    // Each in [-0.5, 0.5]; the shader varies the billboard's look with them.
    float random[2] = {0.0f, 0.0f};
    // Written by the quad builder.
    float fade = 0.0f;
};

// Vertex of a foam or droplet billboard: position, colour, uv, the two random values and the fade.
constexpr uint32_t foam_vertex_size = 36;
using foam_geometry_data = mm_geometry_data<foam_vertex_size>;

// Particles of no life left leave from the front only; then every particle moves by its
// velocity, which slows by 0.5 % a tick, and loses a tick of life.
void foam_particles_age(mm_queue<foam_particle>& particles);

// A particle with fresh random values, no fade and a life of `base` + 0..base-1 ticks.
foam_particle foam_particle_make(const mm_vec3_f64& position, const mm_vec3& velocity, uint32_t base_life);

// Billboards of at most `most` living particles, facing the camera: corners 0.2 along -R,
// +U, +R, -U scaled by life × size_factor / 20. Each particle's fade (life / 40) is stored
// in it. Returns the quads written.
uint32_t foam_particles_write_quads(foam_geometry_data& data, mm_queue<foam_particle>& particles,
                                    const mm_vec3& camera_up, const mm_vec3& camera_right, mm_color8 colour,
                                    float size_factor, uint32_t most);
