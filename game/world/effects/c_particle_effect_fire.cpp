/*
 * Feeds and ages the particles of a fire. Emissions go through the object, which attaches its list
 * on first use, and the list turns strength into particles through a remainder carried between
 * calls. Updates decay magnitude and heat, whose product drives the rise and wind drift, then move
 * the particles and drop expired ones from the front.
 */
#include "game/world/effects/c_particle_effect_object.h"
#include "game/world/effects/particle_effect_spawn.h"

#include <algorithm>
#include <cmath>

void c_particle_effect_fire::spawn(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude,
                                   float spread, float size, bool single)
{
    last_position = position;
    this->magnitude = std::isfinite(magnitude) ? magnitude : 0.0f;
    // NaN counts as no fire.
    const float strength = magnitude > 0.0f ? std::min(magnitude, 1.0f) : 0.0f;
    // At full strength c gains 5 a call, so from an empty remainder the sixth call reaches 30 and
    // makes the first particle due, leaving 29 behind.
    const float c = strength * 5.0f + emission_remainder;
    const uint32_t due = uint32_t(std::floor(c)) / 30u;
    // The remainder keeps all but the particles made, so the rate climbs to five a call.
    emission_remainder = c - float(due);
    const uint32_t room = particles.size() < max_particles ? max_particles - particles.size() : 0;
    const uint32_t n = single ? 1u : std::min(due, room);
    for (uint32_t i = 0; i < n; ++i)
    {
        heat = 1.0f;
        fire_particle p = particle_effect_fire_birth(position, velocity, spread, 0.01f, base_life);
        p.size = size;
        particles.push_back(p);
    }
}

void c_particle_effect_fire::update(const mm_vec3& wind)
{
    magnitude = particle_effect_decay(magnitude, 0.95f);
    heat = particle_effect_decay(heat, 0.95f);
    // The boost stays at 1 until magnitude times heat passes 4; a magnitude of 8 at heat 1 gives
    // 2.
    const float k = std::max(1.0f, magnitude * heat * 0.25f);
    while (!particles.empty() && particles.get(0).ticks_left == 0)
        particles.pop_front();
    for (fire_particle& p : particles)
    {
        p.velocity.y += 0.0005f * k;
        p.position.x += double(p.velocity.x) + double(wind.x * k * 0.25f);
        p.position.y += double(p.velocity.y) + double(wind.y * k * 0.25f);
        p.position.z += double(p.velocity.z) + double(wind.z * k * 0.25f);
        p.brightness *= 0.95f;
        // An expired particle can wait behind a longer-lived one, since removal stops at the first
        // live particle; the check keeps its unsigned count from wrapping.
        if (p.ticks_left > 0)
            --p.ticks_left;
    }
}

void c_particle_effect_fire_object::emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude,
                                         float spread, float size, bool single)
{
    if (c_particle_effect_fire* fire = attach())
        fire->spawn(position, velocity, magnitude, spread, size, single);
}

void c_particle_effect_fire_object::emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude)
{
    emit(position, velocity, magnitude, 0.125f, 0.25f, true);
}

void c_particle_effect_fire_object::set_anchor(const mm_vec3_f64& position)
{
    if (list != nullptr)
        list->last_position = position;
}
