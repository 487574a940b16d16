#pragma once

#include "game/vehicle/components/weapon/e_projectile_type.h"

#include <cstdint>

// What every projectile of one type shares. Columns b, c, d, e, f and g are read by the world
// tick, the explosion rules and the renderer; the flight only carries them.
struct projectile_type
{
    // Ticks a projectile of the type flies at most.
    uint32_t life = 0;
    uint32_t b = 0;
    // Velocity factor per tick.
    float drag = 1.0f;
    float damage = 0.0f;
    // Bubble spread and tracer size.
    float size = 0.0f;
    // Index in the sound table; projectile_type_no_sound for none.
    uint32_t sound = 0;
    // The hit amount of classes 1 and 2 does not depend on speed.
    uint8_t fixed = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    // Velocity factor after a penetrating hit.
    float keep = 0.0f;
    float e = 0.0f;
    // Radius of the hit sphere other projectiles can strike; 0 for none.
    float ghost_radius = 0.0f;
    uint8_t f = 0;
    uint8_t g = 0;
};

constexpr uint32_t projectile_type_no_sound = 499;
constexpr int32_t projectile_type_count = 15;

// The row of a type; types arrive from peers and saves unchecked, so one outside 0 to 14
// gives null.
const projectile_type* projectile_types_get(int32_t type);

// The propelled, smoke-trailed types that detonate at the end of their life.
inline bool projectile_type_is_rocket(int32_t type)
{
    return type == projectile_type_rocket || type == projectile_type_rocket_heavy;
}
