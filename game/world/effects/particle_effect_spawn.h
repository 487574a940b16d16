#pragma once

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/world/effects/c_particle_effect_object.h"

#include <cmath>
#include <cstdint>

// The whole particles due from the amount `c` (the last remainder included): the fraction
// stays in `remainder`, at most `room` are spawned. An amount that is not finite spawns
// nothing and leaves the remainder, so one bad emission does not poison later ones.
inline uint32_t particle_effect_spawn_count(float c, uint32_t room, float& remainder)
{
    if (!std::isfinite(c))
        return 0;
    const float whole = std::floor(c);
    remainder = c - whole;
    if (!(whole > 0.0f))
        return 0;
    return whole > float(room) ? room : uint32_t(whole);
}

// A decaying magnitude below the smallest normal float is taken as gone: repeated scaling
// by 0.9 or 0.95 rounds the smallest subnormal back to itself and would never reach 0.
inline float particle_effect_decay(float value, float factor)
{
    const float decayed = value * factor;
    return std::fabs(decayed) < 1.17549435e-38f ? 0.0f : decayed;
}

// A new fire or forest-fire particle: position and velocity moved by uniform offsets of up
// to the spreads, 1 to 2 base lives to live, full brightness.
inline fire_particle particle_effect_fire_birth(const mm_vec3_f64& position, const mm_vec3& velocity, float spread,
                                                float velocity_spread, uint32_t base_life)
{
    fire_particle p;
    p.position = {position.x + double(math_random_float(-spread, spread)),
                  position.y + double(math_random_float(-spread, spread)),
                  position.z + double(math_random_float(-spread, spread))};
    p.velocity = {velocity.x + math_random_float(-velocity_spread, velocity_spread),
                  velocity.y + math_random_float(-velocity_spread, velocity_spread),
                  velocity.z + math_random_float(-velocity_spread, velocity_spread)};
    p.ticks_left = base_life + (base_life != 0 ? uint32_t(mm_rand()) % base_life : 0u);
    p.brightness = 1.0f;
    p.random_a = math_random_float(0.0f, 1.0f);
    p.random_b = math_random_float(0.0f, 1.0f);
    return p;
}
