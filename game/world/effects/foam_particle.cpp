/*
 * Ages, creates and draws foam particles held in a queue. A particle's remaining life drives its
 * removal, its size and its fade, so it shrinks and fades together as it runs out.
 */
#include "game/world/effects/foam_particle.h"

#include "engine/foundation/math/mm_random.h"
#include "game/world/effects/effect_geometry.h"

#include <cstring>

void foam_particles_age(mm_queue<foam_particle>& particles)
{
    // Stops at the first living particle; spent ones behind it stay queued and are skipped when
    // drawn.
    while (particles.size() > 0 && particles.get(0).life == 0)
        particles.pop_front();
    for (foam_particle& p : particles)
    {
        p.position.x += p.velocity.x;
        p.position.y += p.velocity.y;
        p.position.z += p.velocity.z;
        p.velocity.x *= 0.995f;
        p.velocity.y *= 0.995f;
        p.velocity.z *= 0.995f;
        if (p.life > 0)
            --p.life;
    }
}

foam_particle foam_particle_make(const mm_vec3_f64& position, const mm_vec3& velocity, uint32_t base_life)
{
    foam_particle p;
    p.position = position;
    p.velocity = velocity;
    // The base must not be zero, as it is the divisor. A base of 15 gives 15 to 29 ticks.
    p.life = base_life + uint32_t(mm_rand()) % base_life;
    p.random[0] = math_random_float(-0.5f, 0.5f);
    p.random[1] = math_random_float(-0.5f, 0.5f);
    return p;
}

uint32_t foam_particles_write_quads(foam_geometry_data& data, mm_queue<foam_particle>& particles,
                                    const mm_vec3& camera_up, const mm_vec3& camera_right, mm_color8 colour,
                                    float size_factor, uint32_t most)
{
    constexpr float uv[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    const uint32_t room = data.vertex_count / 4 < most ? data.vertex_count / 4 : most;
    uint32_t quads = 0;
    for (foam_particle& p : particles)
    {
        if (quads >= room)
            break;
        if (p.life == 0)
            continue;
        p.fade = float(p.life) / 40.0f;
        const float size = float(p.life) * size_factor / 20.0f;
        // Life 20 with a size factor of 2 gives size 2 and a half-diagonal of 0.4.
        effect_write_billboard(data, quads, p.position, camera_up, camera_right, 0.2f * size);
        for (uint32_t j = 0; j < 4; ++j)
        {
            uint8_t* v = data.vertices.data + (uint64_t(quads) * 4 + j) * foam_vertex_size;
            const float rest[5] = {uv[j][0], uv[j][1], p.random[0], p.random[1], p.fade};
            // The position fills bytes 0 to 11, the colour 12 to 15, and uv, random pair and fade
            // 16 to 35.
            std::memcpy(v + 12, &colour, 4);
            std::memcpy(v + 16, rest, sizeof(rest));
        }
        ++quads;
    }
    return quads;
}
