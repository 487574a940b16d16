#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/world/c_vehicle_world_projectiles.h"
#include "game/world/effects/c_particle_emitter.h"

#include <cstdint>

// A shot in flight.
struct projectile_record
{
    // The projectile type of the weapon or ammunition.
    uint32_t kind = 7;
    // Who fired it.
    uint32_t owner = 0;
    // Ticks flown, kept by the flight.
    uint32_t age = 0;
    mm_vec3_f64 position;
    // Metres per tick.
    mm_vec3_f64 velocity;
    // Weapon blocks pass 0xFFFF.
    uint16_t value = 0;
    uint16_t value_high = 0;
    // Kept by the flight.
    uint32_t flight_flags = 0;
    c_particle_emitter_handle trail;
    c_audio_positional_sound_handle sound;
    uint32_t tail = 0;
};

// Whatever a projectile, a blast or a creature's attack struck, for the damage code.
struct projectile_hit
{
    // The producer's cause of the hit.
    uint32_t kind = 0;
    // The producer's value for what was hit.
    uint32_t target = 0;
    uint32_t data = 0;
    mm_vec3_f64 position;
    // Unit; (1, 0, 0) when none was given.
    mm_vec3 direction{1.0f, 0.0f, 0.0f};
    mm_vec3 normal{1.0f, 0.0f, 0.0f};
    // The damage or impulse.
    float amount = 0.0f;
};

// The world's shots and the hits they and others make. The vehicles' cartridge and report
// queues sit in the base.
class c_projectile_list : public c_vehicle_world_projectiles
{
public:
    static constexpr uint32_t default_kind = 7;

    mm_queue<projectile_record> projectiles;
    mm_queue<projectile_hit> hits;

    // The velocity is widened to double precision as given.
    void add_projectile(int32_t kind, int32_t owner, const mm_vec3_f64& position, const mm_vec3& velocity,
                        uint32_t value) override;
    // The same with the default kind.
    void add_projectile(int32_t owner, const mm_vec3_f64& position, const mm_vec3& velocity, uint32_t value);
    // Direction and normal are stored normalised.
    void add_hit(uint32_t kind, uint32_t target, uint32_t data, const mm_vec3_f64& position, const mm_vec3& direction,
                 const mm_vec3& normal, float amount);
};
