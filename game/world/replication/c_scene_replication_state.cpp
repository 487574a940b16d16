/*
 * Keeps the remote peers' copies of objects and vehicles in step by sending the state of one of
 * them per turn. c_scene::sync_one_state first waits out a countdown, then scores the candidates
 * by the ticks since their last sync, with vehicles weighted up by nearness to a remote peer. The
 * winner is stamped and serialised: an object goes out whole, a vehicle as a delta against the
 * bytes last recorded for each peer. The size sent then sets the next countdown, so larger states
 * buy longer pauses.
 */
#include "engine/foundation/system/mm_log_output.h"
#include "engine/net/transport/buffer_delta.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "game/world/scene/c_scene.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/dynamic/dynamic_object_live_state.h"
#include "game/world/replication/scene_replication_peers.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace
{

constexpr int32_t state_sync_skipped_type = 73;
constexpr uint32_t state_sync_min_wait = 5;
constexpr double state_delta_range_squared = 1000000.0;

double squared_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x;
    const double y = a.y - b.y;
    const double z = a.z - b.z;
    return x * x + y * y + z * z;
}

// Vehicles near a client are synced more often.
uint32_t state_sync_weight(double distance_squared)
{
    // The limits are squared distances, which spares a square root: 50, 100, 200 and 400 units. At
    // exactly 50 the test fails and the weight is 4.
    if (distance_squared < 2500.0)
        return 5;
    if (distance_squared < 10000.0)
        return 4;
    if (distance_squared < 40000.0)
        return 3;
    if (distance_squared < 160000.0)
        return 2;
    return 1;
}

bool state_sync_candidate(const dynamic_object_data& record)
{
    if (record.type == dynamic_object_type_character && record.char_type == 0)
        return false;
    if (int32_t(record.type) == state_sync_skipped_type)
        return false;
    return !(record.instance != nullptr && record.instance->object != nullptr &&
             record.instance->object->state_sync_excluded != 0);
}

} // namespace

void c_scene::sync_one_state(const scene_replication_context& context)
{
    // A countdown of 5 skips five calls, and the sixth does the work.
    if (sleep_counters.state_sync_countdown != 0)
    {
        --sleep_counters.state_sync_countdown;
        return;
    }

    bool any_remote = false;
    if (context.peers != nullptr)
        for (const c_network_peer* peer : *context.peers)
            any_remote = any_remote || !peer->is_local;

    const uint32_t now = context.host_tick;
    uint64_t best = 0;
    dynamic_object_data* chosen_object = nullptr;
    c_vehicle_local_container_entry* chosen_vehicle = nullptr;
    if (any_remote)
    {
        bool found = false;
        for (dynamic_object_data* record : dynamic_objects.live_records)
        {
            if (!state_sync_candidate(*record))
                continue;
            // Objects compete on plain age. The found test lets a candidate of age 0 win when
            // there is no other, and the strict comparison leaves ties with the earlier one.
            const uint64_t age = uint64_t(now - record->sync_tick);
            if (!found || age > best)
            {
                best = age;
                chosen_object = record;
                found = true;
            }
        }
        for (c_vehicle_local_container_entry* entry : vehicles.entries)
        {
            if (!entry->is_spawned())
                continue;
            const mm_vec3_f64& position = math_mat4_f64_translation(entry->group->transform);
            double nearest = std::numeric_limits<double>::max();
            for (const c_network_peer* peer : *context.peers)
                if (!peer->is_local)
                    nearest = std::min(nearest, squared_distance(peer->position, position));
            // At 40 units the weight is 5, so a vehicle 10 ticks old scores 50 and beats an object
            // 45 ticks old; beyond 400 units it scores 10 and loses.
            const uint64_t score = uint64_t(state_sync_weight(nearest)) * uint64_t(now - entry->last_sync_tick);
            if (!found || score > best)
            {
                best = score;
                chosen_vehicle = entry;
                // The send step looks at the object first, so the object picked before must be
                // dropped for the vehicle to go out.
                chosen_object = nullptr;
                found = true;
            }
        }
    }

    uint32_t bytes_sent = 0;
    if (chosen_object != nullptr && chosen_object->instance != nullptr)
    {
        // Stamped before serialising, so an object that yields no state also goes to the back of
        // the queue instead of being picked again at once.
        chosen_object->sync_tick = now;
        mm_document document(mm_document_binary, 1);
        if (serialise_instance_live_state(physics, *chosen_object->instance, document, nullptr))
        {
            mm_byte_buffer bytes;
            document.to_buffer(bytes);
            const uint32_t id = chosen_object->id;
            scene_for_each_peer_events(context.peers, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
                auto* event = new c_server_to_client_event_sync_object_physics();
                event->object_id = id;
                event->document.assign(bytes);
                events.push(event);
            });
            bytes_sent = bytes.size;
        }
    }
    else if (chosen_vehicle != nullptr)
    {
        chosen_vehicle->last_sync_tick = now;
        vehicle_serialise_context network;
        network.definition_library = &components;
        network.physics_scene = &physics;
        network.flags = vehicle_serialise_context::flag_runtime_state;
        mm_document document(mm_document_binary, 1);
        chosen_vehicle->group->serialise_state(network, document, nullptr);
        mm_byte_buffer bytes;
        document.to_buffer(bytes);
        const mm_vec3_f64& position = math_mat4_f64_translation(chosen_vehicle->group->transform);
        const uint32_t id = chosen_vehicle->vehicle_id;
        bool size_logged = false;
        scene_for_each_peer_events(context.peers, true, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
            network_sent_vehicle_state* sent = peer.find_sent_vehicle_state(id);
            // Passed over are peers without a record of this vehicle, those whose word is still 0,
            // and those 1000 units away or more. The negated test also turns away a NaN distance.
            if (sent == nullptr || sent->word == 0 ||
                !(squared_distance(peer.position, position) < state_delta_range_squared))
                return;
            mm_byte_buffer delta;
            if (!buffer_delta_encode(sent->state, bytes, delta))
            {
                // The peer's copy no longer fits: it takes the new bytes as its baseline and
                // gets no delta this turn; bringing it back in step is the state request's.
                if (!size_logged)
                {
                    char line[128];
                    std::snprintf(line, sizeof line, "replication: vehicle %u changed its state size, no delta sent",
                                  unsigned(id));
                    log_output_write(log_level_file, line);
                    size_logged = true;
                }
                sent->state.assign(bytes);
                return;
            }
            // Replaced only after the encode, which needs the old bytes. The next delta is then
            // taken from this state, the one the peer reaches by applying this delta.
            sent->state.assign(bytes);
            if (delta.size == 0)
                return;
            if (bytes_sent == 0)
                bytes_sent = delta.size;
            auto* event = new c_server_to_client_event_delta_update_vehicle_state();
            event->id = id;
            event->data = std::move(delta);
            events.push(event);
        });
    }

    // Waits 60 calls per 512 bytes: 4096 bytes give 480, and anything under 52 bytes gives the
    // minimum of 5. The product is taken in 64 bits so that a large size cannot overflow it.
    sleep_counters.state_sync_countdown = std::max(state_sync_min_wait, uint32_t((uint64_t(bytes_sent) * 60u) >> 9));
}
