#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_server_to_client_event_list;

// A change of a block's damage that the peers must hear of (negative for a repair).
struct component_damage_notice
{
    uint32_t vehicle_id = 0;
    mm_vec3_s32 voxel_position;
    int32_t damage_change = 0;
    uint32_t body_index = 0;
};

// Where the vehicle tick leaves what it must tell the peers. The events go out at once to the
// listed peers; the damage notices wait for the world tick, which hands them to the scripts.
class c_network_message_sink
{
public:
    void push_component_damaged(uint32_t vehicle_id, const mm_vec3_s32& voxel_position, int32_t damage_change,
                                uint32_t body_index);

    // Notices kept for the session, oldest first.
    mm_queue<component_damage_notice> component_damage_notices;

    // A joined peer as the session shows it to the tick: the event list of its current
    // update (not owned) and whether it takes no events now.
    struct peer
    {
        c_server_to_client_event_list* update = nullptr;
        uint8_t skip_events = 0;
        // This process's own player on the host.
        bool is_local = false;
    };
    mm_queue<peer> peers;

    // The seal state of a door-seal record, queued to every other peer that takes events.
    void push_door_seal_state(uint32_t record_index, uint32_t vehicle_id, uint32_t body_id, bool sealed,
                              bool is_open);

    // A magnet's attached state and load: to every other peer that takes events.
    void push_update_magall_state(const mm_vec3_s32& voxel_position, uint32_t vehicle_id, uint32_t body_id,
                                  bool attached, uint32_t load);

    // A weapon block started cooking off: to every other peer that takes events.
    void push_vehicle_weapon_detonate(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position);
    // A round thrown by the host: to every other peer that takes events.
    void push_spawn_projectile(uint32_t kind, uint32_t damage, const mm_vec3_f64& position, const mm_vec3& velocity,
                               uint16_t peer_id);
    // An impact each peer's projectile list makes a hit of: to every other peer that takes events.
    void push_spawn_impact(uint32_t kind, uint32_t object_id, const mm_vec3_f64& position, const mm_vec3& direction,
                           const mm_vec3& surface_normal, float amount, uint16_t value);

    // A radar saw the vehicle: to every player of the session.
    void push_activate_radar_detector(uint32_t vehicle_id);
    // A transponder locator pulsed: to every player but this process's own.
    void push_update_transponder_locator(const mm_vec3_s32& voxel_position, uint32_t vehicle_id, uint32_t body_index);

    // The following go to every peer that takes events.
    // A hopper's count of one resource kind.
    void push_set_vehicle_hopper_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                       float amount, uint32_t ore_type);
    // A rig part took hold of or let go of a drill string.
    void push_component_drill_rod_constraint(uint32_t value_a, uint32_t value_b, uint32_t value_c, uint32_t value_d,
                                             const mm_vec3_s32& voxel_position, bool flag);
    // A one-shot sound of the bank at a world position.
    void push_play_sfx(uint32_t sound_id, const mm_vec3_f64& position, float inner_range, float outer_range, float gain,
                       float pitch, float priority);
    // A creature's behaviour state: state, ticks, target, then counter, random state, target id
    // and chase object id.
    void push_sync_creature_state(uint32_t object_id, uint32_t state, uint32_t state_ticks,
                                  const mm_vec3_f64& target_position, const uint32_t (&values)[4]);
    // A creature's sound: list 0 ambient, 1 alarm, 2 hurt.
    void push_play_creature_sfx(uint32_t object_id, uint8_t sound_group, uint8_t sound_index);
    // A creature took hold of (dragged id, true) or let go of (0, false) its victim.
    void push_set_animal_dragging(uint32_t object_id, uint32_t dragged_id, bool is_dragging);
    // Chaff released at the position, with the spread value the chaff effect reads.
    void push_spawn_chaff(const mm_vec3_f64& position, float spread);
    // The host's grenade of that record goes off.
    void push_detonate_grenade(uint32_t object_id);
    void push_spawn_explosion(const mm_vec3_f64& position, float magnitude, float value);
    // Damage to a character with the flags clear and the vectors given.
    void push_damage_character(uint32_t character_id, float amount, const mm_vec3& vector_a, const mm_vec3& vector_b);
    // Fuel a station traded with a vehicle's tank (`amount` > 0 into the tank) at `price`.
    void push_purchase_fuel_from_vehicle(uint32_t vehicle_id, uint32_t body_index, uint32_t tank_index, float amount,
                                         int32_t price, uint32_t fluid_type, const mm_vec3_f64& position);

    // Lightning, decided by the host and shown by every peer that takes events, the host's
    // own included: the strike point, and the pulse it gives a high vehicle.
    void push_strike_lightning(const mm_vec3_f64& position);
    void push_spawn_emp(const mm_vec3_f64& position, uint32_t duration, float inner_radius, float outer_radius);
};
