/*
 * Makes the smoke and the flickering light of a flare. An emission stores the kind, tint and
 * target light on the list, then adds particles by intensity; an update eases the smoothed light
 * towards that target and ages the particles. The kind picks between two sets of values: zero
 * gives small, short-lived, slow particles with a strong, far-reaching light, and anything else
 * gives large, lasting ones with a weaker light.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/effects/c_particle_effect_object.h"
#include "game/world/effects/particle_effect_spawn.h"

#include <algorithm>
#include <cmath>

namespace
{
// Squeezes a colour byte into a pale, narrow range: 0 gives 0.25 and 255 gives 0.4.
float flare_tint_channel(uint8_t byte)
{
    const float c = float(byte) / 255.0f;
    return (1.0f - 0.2f * c) * 0.25f + 0.2f * c;
}

// A 5% floor keeps dark channels lit: at strength 400, byte 0 gives 20 and byte 255 gives 400.
float flare_light_channel(uint8_t byte, float strength)
{
    const float c = float(byte) / 255.0f;
    return ((1.0f - c) * 0.05f + c) * strength;
}
} // namespace

void c_particle_effect_flare::spawn(const mm_vec3_f64& position, const mm_color8& colour, uint8_t emit_kind,
                                    float emit_intensity)
{
    kind = emit_kind;
    active = 1;
    // The stored intensity is capped at 1 and sets particle size, while the spawn count below uses
    // the uncapped value. The light and tint are updated even when the intensity is zero and no
    // particle follows.
    intensity = emit_intensity > 0.0f ? std::min(emit_intensity, 1.0f) : 0.0f;
    last_position = position;
    particle_tint = {flare_tint_channel(colour.r), flare_tint_channel(colour.g), flare_tint_channel(colour.b)};
    const float strength = kind != 0 ? 50.0f : 400.0f;
    light_colour = {flare_light_channel(colour.r, strength), flare_light_channel(colour.g, strength),
                    flare_light_channel(colour.b, strength)};
    // NaN spawns nothing as well.
    if (!(emit_intensity > 0.0f))
        return;
    const uint32_t room = particles.size() < max_particles ? max_particles - particles.size() : 0;
    const uint32_t n = particle_effect_spawn_count(emit_intensity * 0.2f + emission_remainder, room,
                                                   emission_remainder);
    for (uint32_t i = 0; i < n; ++i)
    {
        flare_particle p;
        p.position = {position.x + double(math_random_float(-0.1f, 0.1f)),
                      position.y + double(math_random_float(-0.1f, 0.1f)),
                      position.z + double(math_random_float(-0.1f, 0.1f))};
        p.velocity = {math_random_float(-0.03f, 0.03f), math_random_float(-0.03f, 0.03f),
                      math_random_float(-0.03f, 0.03f)};
        p.ticks_left = 550u + uint32_t(mm_rand()) % 20u;
        p.total_ticks = p.ticks_left;
        p.fade = 0.1f;
        p.growth = 0.25f;
        p.colour = particle_tint;
        p.size = 20.0f * intensity;
        p.random_a = math_random_float(0.0f, 1.0f);
        p.random_b = math_random_float(0.0f, 1.0f);
        if (kind == 0)
        {
            p.velocity = {p.velocity.x * 0.1f, p.velocity.y * 0.1f, p.velocity.z * 0.1f};
            // Both counts are divided alike so that the age still starts at 0; 550 to 569 ticks
            // become 110 to 113.
            p.ticks_left /= 5;
            p.total_ticks /= 5;
            p.size *= 0.1f;
        }
        particles.push_back(p);
    }
}

void c_particle_effect_flare::update(const mm_vec3& wind)
{
    while (!particles.empty() && particles.get(0).ticks_left == 0)
        particles.pop_front();

    // The factor swings between -1 and 3, but the light moves just 5% of the way to its target per
    // update, which softens the swing into a flicker.
    const float f = 1.0f + 10.0f * math_random_float(-0.2f, 0.2f);
    smoothed_light_colour.x += (light_colour.x * f - smoothed_light_colour.x) * 0.05f;
    smoothed_light_colour.y += (light_colour.y * f - smoothed_light_colour.y) * 0.05f;
    smoothed_light_colour.z += (light_colour.z * f - smoothed_light_colour.z) * 0.05f;
    smoothed_light_range += ((kind != 0 ? 70.0f : 500.0f) - smoothed_light_range) * 0.05f;

    const float climb = kind != 0 ? 0.02f : 0.01f;
    const float top = kind != 0 ? 0.2f : 0.1f;
    for (flare_particle& p : particles)
    {
        p.velocity.y = std::min(p.velocity.y + climb, top);
        p.position.x += double(p.velocity.x) + double(wind.x);
        p.position.y += double(p.velocity.y) + double(wind.y);
        p.position.z += double(p.velocity.z) + double(wind.z);
        const float age =
            p.total_ticks != 0 ? std::clamp(1.0f - float(p.ticks_left) / float(p.total_ticks), 0.0f, 1.0f) : 1.0f;
        // Until 30% of its life a particle fades in at a growth of 0.25; after that it is fully
        // faded in and grows to 1. At age 0.65 the growth is 0.25 + 0.5 * 0.75 = 0.625.
        p.growth = age < 0.3f ? 0.25f : 0.25f + (age - 0.3f) / 0.7f * 0.75f;
        p.fade = age < 0.3f ? age / 0.3f : 1.0f;
        // Recomputed from the list's current tint, so a new emission colour also recolours older
        // particles. The tint falls to half by the end of life.
        p.colour = {particle_tint.x * (1.0f - 0.5f * age), particle_tint.y * (1.0f - 0.5f * age),
                    particle_tint.z * (1.0f - 0.5f * age)};
        if (p.ticks_left > 0)
            --p.ticks_left;
    }
}

void c_particle_effect_flare_object::emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude,
                                          const mm_color8& colour, uint8_t kind, float intensity)
{
    (void)velocity;
    if (c_particle_effect_flare* flare = attach())
    {
        flare->magnitude = std::isfinite(magnitude) ? magnitude : 0.0f;
        flare->spawn(position, colour, kind, intensity);
    }
}
