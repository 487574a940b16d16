#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_record_life.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/vehicle/world/c_vehicle_world_projectiles.h"
#include "game/world/effects/c_particle_emitter.h"

#include <cstdint>

class c_water_splash;
class mm_physics_ghost_object;
class mm_physics_scene_object;
struct projectile_flight_args;

// A shot in flight.
struct projectile_record
{
    // The projectile type of the weapon or ammunition.
    uint32_t kind = 7;
    // The hit class (the round's e_projectile_damage, 1 to 4 scaling its hits; 3 penetrates),
    // which the weapons pass in this place.
    uint32_t owner = 0;
    // Ticks flown, kept by the flight.
    uint32_t age = 0;
    mm_vec3_f64 position;
    // Metres per second.
    mm_vec3_f64 velocity;
    // The peer id of the player who fired it; weapon blocks pass 0xFFFF.
    uint16_t value = 0;
    // Set once it crossed the water surface.
    uint8_t in_water = 0;
    // Set on the first tick when it starts inside a vehicle compartment.
    uint8_t started_inside = 0;
    // Made on entering the water; the splash list owns it, and may delete it while the shot
    // still flies (the world emptying its lists), so the shot only names it.
    mm_record_target<c_water_splash> splash;
    c_particle_emitter_handle trail;
    c_audio_positional_sound_handle sound;
    // Rockets' hit sphere.
    mm_physics_ghost_object* ghost = nullptr;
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
    // What a projectile struck (the physics object of the ray hit); null for none or for
    // producers that name their target by value.
    mm_physics_scene_object* object = nullptr;
};

// The sound and shake of one blast, for the session tick to play where the listener is.
struct projectile_blast_sound
{
    static constexpr uint32_t no_sound = 499;

    mm_vec3_f64 position;
    float radius = 0.0f;
    float shake_strength = 0.0f;
    uint32_t sound_index = no_sound;
};

// The physics owner kind of a projectile's hit sphere.
constexpr int32_t projectile_ghost_record_kind = 8;

// The world's shots and the hits they and others make. The vehicles' cartridge and report
// queues sit in the base.
class c_projectile_list : public c_vehicle_world_projectiles
{
public:
    static constexpr uint32_t default_kind = 7;

    mm_queue<projectile_record> projectiles;
    mm_queue<projectile_hit> hits;
    // Filled by the hits' processing, emptied by the session tick.
    mm_queue<projectile_blast_sound> blast_sounds;

    // The velocity is widened to double precision as given.
    void add_projectile(int32_t kind, int32_t owner, const mm_vec3_f64& position, const mm_vec3& velocity,
                        uint32_t value) override;
    // The same with the default kind.
    void add_projectile(int32_t owner, const mm_vec3_f64& position, const mm_vec3& velocity, uint32_t value);
    // Direction and normal are stored normalised.
    void add_hit(uint32_t kind, uint32_t target, uint32_t data, const mm_vec3_f64& position, const mm_vec3& direction,
                 const mm_vec3& normal, float amount);

    // What every projectile's hit sphere names as its owner.
    physics_user_record ghost_record{projectile_ghost_record_kind};

    // One step of every projectile in list order; those that ended leave with their effects.
    void update_flight(const projectile_flight_args& args);
    // A hit of the projectile on `object` (null for none), its amount from the speed and type.
    void report_hit(const projectile_record& projectile, mm_physics_scene_object* object,
                    const mm_vec3_f64& position, const mm_vec3& direction, const mm_vec3& normal);
};
