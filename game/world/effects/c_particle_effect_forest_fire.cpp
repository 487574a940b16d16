/*
 * Runs the flames of a burning tree on the same particle type and birth helper as the ordinary
 * fire. The caller supplies the heat here, and the boost made from magnitude and heat scales the
 * particles' own velocity as well as the wind. Expired particles leave from the front of the queue
 * during the update.
 */
#include "game/world/effects/c_particle_effect_object.h"
#include "game/world/effects/particle_effect_spawn.h"

#include <algorithm>
#include <cmath>

void c_particle_effect_forest_fire::spawn(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude,
                                          float emit_heat)
{
    last_position = position;
    this->magnitude = std::isfinite(magnitude) ? magnitude : 0.0f;
    heat = std::isfinite(emit_heat) ? emit_heat : 0.0f;
    const uint32_t room = particles.size() < max_particles ? max_particles - particles.size() : 0;
    const uint32_t n = particle_effect_spawn_count(magnitude * 0.5f + emission_remainder, room, emission_remainder);
    for (uint32_t i = 0; i < n; ++i)
    {
        particles.push_back(particle_effect_fire_birth(position, velocity, 0.1f, 0.05f, base_life));
    }
}

void c_particle_effect_forest_fire::update(const mm_vec3& wind)
{
    const float old = magnitude;
    magnitude = particle_effect_decay(magnitude, 0.9f);
    heat = particle_effect_decay(heat, 0.9f);
    const float k = std::max(1.0f, magnitude * heat * 0.25f);
    // Uses the magnitude from before this update's decay: at 1 brightness keeps 97% per tick, at 0
    // it keeps 92%, so a dying fire dims faster.
    const float fade = 0.97f - (1.0f - old) * 0.05f;
    while (!particles.empty() && particles.get(0).ticks_left == 0)
        particles.pop_front();
    for (fire_particle& p : particles)
    {
        // The boost acts twice on the climb: here on the gain in speed, and below on the distance
        // moved.
        p.velocity.y += 0.0015f * k;
        p.position.x += double(p.velocity.x * k) + double(wind.x * k * 0.25f);
        p.position.y += double(p.velocity.y * k) + double(wind.y * k * 0.25f);
        p.position.z += double(p.velocity.z * k) + double(wind.z * k * 0.25f);
        p.brightness *= fade;
        if (p.ticks_left > 0)
            --p.ticks_left;
    }
}

void c_particle_effect_forest_fire_object::emit(const mm_vec3_f64& position, const mm_vec3& velocity,
                                                float magnitude, float heat)
{
    if (c_particle_effect_forest_fire* fire = attach())
        fire->spawn(position, velocity, magnitude, heat);
}
