/*
 * Fans what happens in the tick out to the peers: a push method walks the peers queue and hands
 * one event to the update list of each peer that passes its filter. Damage is the exception,
 * gathered in one queue without looking at the peers. A null update is skipped throughout and its
 * event is not kept for later, so the peers queue must hold the current updates before the tick
 * starts pushing. The filters differ in two points: whether skip_events holds an event back, and
 * whether the local peer is left out.
 */
#include "engine/net/transport/c_network_message_sink.h"

#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"

#include <bit>

// Adds one notice per call, even with no peers listed, and merges nothing: 5 damage followed by a
// repair of 3 on the same voxel leaves two notices, +5 and -3, not one of 2.
void c_network_message_sink::push_component_damaged(uint32_t vehicle_id, const mm_vec3_s32& voxel_position,
                                                    int32_t damage_change, uint32_t body_index)
{
    component_damage_notice notice;
    notice.vehicle_id = vehicle_id;
    notice.voxel_position = voxel_position;
    notice.damage_change = damage_change;
    notice.body_index = body_index;
    component_damage_notices.push_back(notice);
}

// Of four peers, one with a null update, one with skip_events 1, one local and one with none of
// these, only the last gets the event. The record index travels as opening_index and the open
// state as flag.
void c_network_message_sink::push_door_seal_state(uint32_t record_index, uint32_t vehicle_id, uint32_t body_id,
                                                  bool sealed, bool is_open)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        // Allocated inside the loop, so no two lists are given the same object; after the push
        // this code neither touches nor deletes it.
        auto* event = new c_server_to_client_event_update_door_seal_state();
        event->opening_index = record_index;
        event->vehicle_id = vehicle_id;
        event->body_id = body_id;
        event->is_sealed = sealed;
        event->flag = is_open;
        p.update->push(event);
    }
}

// The attached state goes out as is_connected and the load, unchanged, as the event's state word.
// The filter is that of the door seals.
void c_network_message_sink::push_update_magall_state(const mm_vec3_s32& voxel_position, uint32_t vehicle_id,
                                                      uint32_t body_id, bool attached, uint32_t load)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        auto* event = new c_server_to_client_event_update_magall_state();
        event->voxel_position = voxel_position;
        event->vehicle_id = vehicle_id;
        event->body_id = body_id;
        event->is_connected = attached;
        event->state = load;
        p.update->push(event);
    }
}

// Sends on each call without checking for an earlier one, so the caller must call it once when the
// cooking off starts, not on each tick that it lasts.
void c_network_message_sink::push_vehicle_weapon_detonate(uint32_t vehicle_id, uint32_t body_index,
                                                          const mm_vec3_s32& voxel_position)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        auto* event = new c_server_to_client_event_vehicle_weapon_detonate();
        event->vehicle_id = vehicle_id;
        event->body_index = body_index;
        event->voxel_position = voxel_position;
        p.update->push(event);
    }
}

// Hands the values to the list's own method instead of filling an event here. The local peer is
// left out, so the host's own player gets no event for the round.
void c_network_message_sink::push_spawn_projectile(uint32_t kind, uint32_t damage, const mm_vec3_f64& position,
                                                   const mm_vec3& velocity, uint16_t peer_id)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        p.update->push_spawn_projectile(kind, damage, position, velocity, peer_id);
    }
}

void c_network_message_sink::push_spawn_impact(uint32_t kind, uint32_t object_id, const mm_vec3_f64& position,
                                               const mm_vec3& direction, const mm_vec3& surface_normal, float amount,
                                               uint16_t value)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        p.update->push_spawn_impact(kind, object_id, position, direction, surface_normal, amount, value);
    }
}

// Does not test skip_events: a peer with skip_events 1 still gets this, and so does the local
// peer. Only a null update keeps a peer out.
void c_network_message_sink::push_activate_radar_detector(uint32_t vehicle_id)
{
    for (const peer& p : peers)
        if (p.update != nullptr)
            p.update->push_activate_radar_detector(vehicle_id);
}

// Ignores skip_events but leaves out the local peer, so a remote peer with skip_events 1 still
// gets the pulse. The body index is sent as the event's body_id.
void c_network_message_sink::push_update_transponder_locator(const mm_vec3_s32& voxel_position, uint32_t vehicle_id,
                                                             uint32_t body_index)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.is_local)
            continue;
        auto* event = new c_server_to_client_event_update_transponder_locator();
        event->voxel_position = voxel_position;
        event->vehicle_id = vehicle_id;
        event->body_id = body_index;
        p.update->push(event);
    }
}

// The local peer is included here, unlike for the door seals. The leading 0 of the list's call is
// fixed, so callers cannot choose it.
void c_network_message_sink::push_set_vehicle_hopper_level(uint32_t vehicle_id, uint32_t body_index,
                                                           const mm_vec3_s32& voxel_position, float amount,
                                                           uint32_t ore_type)
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_set_vehicle_hopper_level(0, vehicle_id, body_index, voxel_position, amount, ore_type);
}

// Passes the four values on in the order given. They share one type, so the compiler does not
// catch two of them swapped at a call.
void c_network_message_sink::push_component_drill_rod_constraint(uint32_t value_a, uint32_t value_b, uint32_t value_c,
                                                                 uint32_t value_d, const mm_vec3_s32& voxel_position,
                                                                 bool flag)
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_component_drill_rod_constraint(value_a, value_b, value_c, value_d, voxel_position, flag);
}

// There is no distance test: a peer far beyond outer_range still gets the event, as both ranges
// are merely passed on.
void c_network_message_sink::push_play_sfx(uint32_t sound_id, const mm_vec3_f64& position, float inner_range,
                                           float outer_range, float gain, float pitch, float priority)
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_play_sfx(sound_id, position, inner_range, outer_range, gain, pitch, priority);
}

// The values parameter is a reference to an array of exactly four, so an array of another length
// does not compile.
void c_network_message_sink::push_sync_creature_state(uint32_t object_id, uint32_t state, uint32_t state_ticks,
                                                      const mm_vec3_f64& target_position, const uint32_t (&values)[4])
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_sync_creature_state(object_id, state, state_ticks, target_position, values);
}

void c_network_message_sink::push_play_creature_sfx(uint32_t object_id, uint8_t sound_group, uint8_t sound_index)
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_play_creature_sfx(object_id, sound_group, sound_index);
}

// Both values go out as given; a release does not clear dragged_id here, so the caller has to pass
// 0 itself.
void c_network_message_sink::push_set_animal_dragging(uint32_t object_id, uint32_t dragged_id, bool is_dragging)
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_set_animal_dragging(object_id, dragged_id, is_dragging);
}

// The three false arguments are fixed, so an event with one of those flags set cannot come from
// this method.
void c_network_message_sink::push_damage_character(uint32_t character_id, float amount, const mm_vec3& vector_a,
                                                   const mm_vec3& vector_b)
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_damage_character(character_id, amount, false, false, false, vector_a, vector_b);
}

// Sent for whatever amount is given, zero and negative included. Nothing here derives the price
// from the amount or checks one against the other.
void c_network_message_sink::push_purchase_fuel_from_vehicle(uint32_t vehicle_id, uint32_t body_index,
                                                             uint32_t tank_index, float amount, int32_t price,
                                                             uint32_t fluid_type, const mm_vec3_f64& position)
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_purchase_fuel_from_vehicle(vehicle_id, body_index, tank_index, amount, price, fluid_type,
                                                      position);
}

// The spread travels in an integer word, so the receiver has to turn the bits back into a float. A
// spread of 1.0 is sent as 0x3F800000; a plain conversion would send 1, and would turn 0.5 into 0.
void c_network_message_sink::push_spawn_chaff(const mm_vec3_f64& position, float spread)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        auto* event = new c_server_to_client_event_spawn_chaff();
        event->position = position;
        // The payload's word carries the float's bits.
        event->effect_value = std::bit_cast<uint32_t>(spread);
        p.update->push(event);
    }
}

void c_network_message_sink::push_detonate_grenade(uint32_t object_id)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        auto* event = new c_server_to_client_event_detonate_grenade();
        event->object_id = object_id;
        p.update->push(event);
    }
}

// Leaves out the local peer, whereas push_spawn_emp also reaches the host's own player.
void c_network_message_sink::push_spawn_explosion(const mm_vec3_f64& position, float magnitude, float value)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        p.update->push_spawn_explosion(position, magnitude, value);
    }
}

// Tests skip_events but not is_local; with the local test of the explosion added, the host's own
// player would get no strike.
void c_network_message_sink::push_strike_lightning(const mm_vec3_f64& position)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0)
            continue;
        auto* event = new c_server_to_client_event_strike_lightning();
        event->position = position;
        p.update->push(event);
    }
}

// Uses the same filter as the strike, so a peer gets both or neither when the two are pushed with
// the peers queue unchanged.
void c_network_message_sink::push_spawn_emp(const mm_vec3_f64& position, uint32_t duration, float inner_radius,
                                            float outer_radius)
{
    for (const peer& p : peers)
        if (p.update != nullptr && p.skip_events == 0)
            p.update->push_spawn_emp(position, duration, inner_radius, outer_radius);
}
