#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_exhaust_link.h"
#include "game/vehicle/world/c_flash_light.h"
#include "game/vehicle/world/c_vehicle_world_effect.h"
#include "game/vehicle/world/c_vehicle_world_fire_effect.h"
#include "game/vehicle/world/c_vehicle_world_foam.h"
#include "game/vehicle/world/c_vehicle_world_spray_effect.h"

#include <cstdint>

// A particle emitter of the world that a block keeps for as long as it emits.
class c_vehicle_world_emitter : public c_vehicle_world_effect
{
public:
    // Emits along the strip; a magnitude of 0 or less closes the current strip.
    virtual void emit(const mm_vec3_f64& position, const mm_vec3& velocity, const mm_vec3& spread, float value,
                      float magnitude, const mm_vec3 axes[3], float scale) = 0;

    uint32_t effect_index = 0;
    bool alive = true;
    // The effect's emission rate, which spacing of the particles a caller emits follows.
    float rate = 1.0f;
};

// Glowing streaks (sparks) that a block adds to while it holds the list. The world drops a
// list from its own as soon as it is empty: a holder that finds it empty asks for a new one.
class c_vehicle_world_streak_list : public c_vehicle_world_effect
{
public:
    // A streak from the origin along the direction, moving speed / 60 a tick, of the length
    // in metres, for the time in seconds.
    virtual void add_streak(const mm_vec3_f64& origin, const mm_vec3& direction, float speed, float length,
                            float time) = 0;
    virtual bool has_streaks() const { return true; }
};

// The world's particle system as blocks and bodies use it; the world implements it.
class c_vehicle_world_particles
{
public:
    // One-shot effect indices the vehicles use.
    static constexpr uint32_t effect_impact = 11;
    static constexpr uint32_t effect_fire = 14;

    virtual ~c_vehicle_world_particles() = default;

    // A one-shot effect.
    virtual void spawn_effect(uint32_t effect_index, const mm_vec3_f64& position, const mm_vec3& velocity,
                              const mm_vec3& spread, float magnitude_a, float magnitude_b, const mm_vec3 axes[3],
                              float scale) = 0;
    // A strip emitter of the given effect, null when the world has none to give.
    virtual mm_shared_data<c_vehicle_world_emitter> create_emitter(const mm_vec3& direction,
                                                                   uint32_t effect_index) = 0;
    // A streak list of the block's own; null when the world has none to give.
    virtual mm_shared_data<c_vehicle_world_streak_list> add_streak_list() { return {}; }
    virtual mm_shared_data<c_flash_light> add_flash_light(const mm_vec3_f64& position, const mm_vec3& colour,
                                                          float range, uint32_t duration_ticks) = 0;
    virtual mm_shared_data<c_exhaust_link> add_exhaust_link(const mm_vec3_f64& position, const mm_vec3& direction,
                                                            float size) = 0;

    // An explosion of the magnitude with a pulse of the strength lasting the ticks, when
    // the world takes explosions.
    virtual void queue_explosion(float magnitude, float pulse_strength, const mm_vec3_f64& position,
                                 uint32_t duration_ticks)
    {
        (void)magnitude, (void)pulse_strength, (void)position, (void)duration_ticks;
    }

    // Set while emission is paused.
    bool emission_paused = false;

    // A particle object for a body's fire map; null when the world has none to give.
    virtual mm_shared_data<c_vehicle_world_fire_effect> create_fire_effect() { return {}; }
    // A spark streak from a point, as c_vehicle_world_streak_list::add_streak, in a list the
    // world keeps for such loose streaks.
    virtual void add_streak(const mm_vec3_f64& position, const mm_vec3& direction, float speed, float length,
                            float time)
    {
        (void)position, (void)direction, (void)speed, (void)length, (void)time;
    }
    // A body's water effect records, unsized; null when the world has none to give.
    virtual mm_shared_data<c_vehicle_world_foam> create_foam_trail() { return {}; }
    virtual mm_shared_data<c_vehicle_world_foam> create_foam_particles() { return {}; }
    virtual mm_shared_data<c_vehicle_world_spray_effect> create_spray_effect() { return {}; }
};
