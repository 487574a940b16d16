#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/session/motion/motion_reference_position.h"
#include "game/session/motion/motion_replication_peers.h"
#include "game/session/motion/motion_state_changed.h"
#include "game/session/motion/motion_state_geometry.h"
#include "game/session/motion/vehicle_motion_frame.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace
{

constexpr uint32_t vehicle_motion_nearest_interval = 5;
constexpr uint32_t vehicle_motion_farthest_interval = 720;
// One tick more between looks for every this many metres.
constexpr float vehicle_motion_metres_per_tick = 10.0f;

// The ticks between looks at a body whose surface (its centre less `radius`) is `distance`
// away. A distance that is not finite counts as the farthest.
uint32_t vehicle_motion_candidate(float distance, float radius)
{
    float beyond = distance - radius;
    if (beyond < 0.0f)
        beyond = 0.0f;
    const uint64_t ticks =
        uint64_t(math_trunc_to_u32_saturating(beyond / vehicle_motion_metres_per_tick)) + vehicle_motion_nearest_interval;
    return uint32_t(std::min<uint64_t>(ticks, vehicle_motion_farthest_interval));
}

// Whether the record waits for its next tick: the next tick lies ahead, no further than the
// interval that set it. Unsigned differences keep this true across the wrap of the network
// tick, and a record left from long ago (a vehicle that slept) is due, never stuck.
bool vehicle_motion_waiting(const c_vehicle_body_peer_state& record, uint32_t tick)
{
    const uint32_t ahead = record.next_tick - tick;
    return ahead != 0 && ahead <= record.interval;
}

// What one vehicle needs per peer, kept from vehicle to vehicle.
struct vehicle_motion_scratch
{
    std::vector<c_vehicle_body_peer_state*> records;
    // Per body: 0 not due, 1 due and unchanged, 2 changed.
    std::vector<uint8_t> states;
};

constexpr uint8_t vehicle_motion_not_due = 0;
constexpr uint8_t vehicle_motion_unchanged = 1;
constexpr uint8_t vehicle_motion_changed = 2;

} // namespace

void c_game_state_logic::replicate_vehicle_body_motion_states(mm_network_api& session)
{
    if (!network_is_server() || scene == nullptr)
        return;
    const motion_replication_peers peers(session);
    const uint32_t tick = session.network_tick;
    // Where each receiving peer watches from, worked out when a vehicle first needs it.
    std::vector<std::optional<mm_vec3_f64>> references(peers.receivers.size());
    vehicle_motion_scratch scratch;
    vehicle_motion_frame frame;

    for (c_vehicle_local_container_entry* entry : scene->vehicles.entries)
    {
        if (!entry->is_spawned())
            continue;
        c_scene_vehicle_group& vehicle = *entry->group;
        frame.begin(vehicle);
        bool peer_left = false;
        for (c_scene_vehicle_body* body : vehicle.bodies)
            peer_left = peers.purge(body->motion_replication.peer_states) || peer_left;
        // The wheels forget a departed peer with the bodies, not only when next sent to
        // another: a peer that joins under the same id starts afresh.
        if (peer_left)
        {
            frame.collect_heads();
            for (c_body_network_state* head : frame.heads.heads)
                peers.purge(head->peer_states);
        }
        const uint32_t body_count = vehicle.bodies.size();
        scratch.records.resize(body_count);
        scratch.states.resize(body_count);

        for (uint32_t p = 0; p < peers.receivers.size(); ++p)
        {
            c_network_peer& peer = *peers.receivers[p];
            // A vehicle nobody is due to hear of costs one comparison per body.
            bool any_due = false;
            for (uint32_t i = 0; i < body_count; ++i)
            {
                c_vehicle_body_peer_state& record =
                    motion_peer_record(vehicle.bodies.get(i)->motion_replication.peer_states, peer.peer_id);
                scratch.records[i] = &record;
                const bool due = !vehicle_motion_waiting(record, tick);
                scratch.states[i] = due ? vehicle_motion_unchanged : vehicle_motion_not_due;
                any_due = any_due || due;
            }
            if (!any_due)
                continue;
            // A vehicle that is not finite (a blown-up simulation) is sent to nobody.
            if (!frame.take_bodies())
                break;
            if (!references[p])
                references[p] = motion_reference_position(scene->vehicles, peer);
            const mm_vec3_f64& reference = *references[p];

            uint32_t vehicle_interval = UINT32_MAX;
            bool any_changed = false;
            for (uint32_t i = 0; i < body_count; ++i)
            {
                if (scratch.states[i] == vehicle_motion_not_due)
                    continue;
                const c_vehicle_body_peer_state& record = *scratch.records[i];
                const mm_mat4_f64& world = vehicle.bodies.get(i)->motion_replication.world_transform;
                const float distance = motion_state_distance(reference, math_mat4_f64_translation(world));
                // The interval shrinks by at most a quarter per send, and grows at once.
                const uint32_t interval =
                    std::max(vehicle_motion_candidate(distance, frame.radii[i]), uint32_t(3ull * record.interval / 4));
                vehicle_interval = std::min(vehicle_interval, interval);
                if (motion_state_changed(record, frame.transforms[i], interval))
                {
                    scratch.states[i] = vehicle_motion_changed;
                    any_changed = true;
                }
            }
            if (!any_changed)
                continue;
            if (!frame.take_heads())
                break;

            auto* event = new c_server_to_client_event_set_vehicle_body_motion_state();
            event->vehicle_id = entry->vehicle_id;
            event->stamp = tick + vehicle_interval;
            event->bodies.set_capacity(body_count + frame.heads.heads.size());
            for (uint32_t i = 0; i < body_count; ++i)
            {
                c_vehicle_body_peer_state& record = *scratch.records[i];
                body_motion_element& element = *event->bodies.emplace_back();
                if (i == frame.main_body)
                {
                    // The main body always goes whole: the others are placed on it.
                    record.transform = frame.transforms[i];
                    element.mode = body_motion_element::mode_full;
                }
                else if (scratch.states[i] == vehicle_motion_changed)
                {
                    record.transform = frame.transforms[i];
                    element.mode = body_motion_element::mode_compact;
                }
                // The bodies of a vehicle share one schedule per peer.
                record.interval = vehicle_interval;
                record.next_tick = tick + vehicle_interval;
                motion_state_pose(record.transform, element.rotation, element.position);
            }
            for (uint32_t h = 0; h < frame.heads.heads.size(); ++h)
            {
                c_body_network_state& head = *frame.heads.heads.get(h);
                peers.purge(head.peer_states);
                c_vehicle_body_peer_state& record = motion_peer_record(head.peer_states, peer.peer_id);
                const mm_mat4_f64& relative = frame.head_transforms[h];
                const float distance =
                    motion_state_distance(reference, math_mat4_f64_translation(head.world_transform));
                body_motion_element& element = *event->bodies.emplace_back();
                element.mode = body_motion_element::mode_none;
                if (motion_state_changed(record, relative, vehicle_motion_candidate(distance, 0.0f)))
                {
                    record.transform = relative;
                    element.mode = body_motion_element::mode_compact;
                }
                motion_state_pose(relative, element.rotation, element.position);
            }
            peer.current_update->events.push(event);
        }
    }
}
