#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/session/motion/motion_replication_peers.h"
#include "game/session/motion/motion_state_geometry.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"
#include "game/world/wildlife/wildlife_fish.h"

#include <bit>
#include <cstring>

namespace
{

// Objects are sent at most every 7th tick, fish every 11th.
constexpr uint32_t object_motion_min_ticks = 6;
constexpr uint32_t fish_motion_min_ticks = 10;
// Within these distances of a peer (from the surface) a thing goes out at that rate.
constexpr float object_motion_near = 20.0f;
constexpr float fish_motion_near = 25.0f;

// What one object sends: its transform and the five grounding words (vehicle id, body
// index, position in that body's frame as f32 bits; all zero when it rests on nothing).
struct object_motion_source
{
    scene_object_motion_record* motion = nullptr;
    mm_mat4_f64 transform;
    uint32_t grounding[5] = {};
    // The live animal's radius: the distance is measured from its surface.
    float radius = 0.0f;
};

// A drill rod's anchor names its body by unique id; peers find bodies by their place in
// the vehicle's list. An anchor whose vehicle or body is gone grounds nothing.
void object_motion_rod_grounding(const c_scene& world, const movable_drill_link& anchor, uint32_t (&out)[5])
{
    if (anchor.vehicle_id == 0)
        return;
    const c_scene_vehicle_group* vehicle = world.vehicles.get_vehicle(anchor.vehicle_id);
    const c_scene_vehicle_body* body = vehicle != nullptr ? vehicle->find_body_by_id(anchor.body_id) : nullptr;
    uint32_t index = 0;
    if (body == nullptr || !vehicle->find_body_index(body, index))
        return;
    out[0] = anchor.vehicle_id;
    out[1] = index;
    out[2] = std::bit_cast<uint32_t>(anchor.position.x);
    out[3] = std::bit_cast<uint32_t>(anchor.position.y);
    out[4] = std::bit_cast<uint32_t>(anchor.position.z);
}

// The record's replicated object: a drill rod, else an animal's or a creature's body.
bool object_motion_source_of(const c_scene& world, const dynamic_object_data& record, object_motion_source& out)
{
    const dynamic_object_instance* live = record.instance;
    if (live == nullptr)
        return false;
    if (live->object != nullptr)
    {
        c_scene_object_movable& rod = *live->object;
        if (rod.kind != movable_kind_drill_rod)
            return false;
        out.motion = &rod.motion_record;
        out.transform = rod.replicated_transform;
        object_motion_rod_grounding(world, rod.replicated_anchor, out.grounding);
        return true;
    }
    if (record.type != dynamic_object_type_animal && record.type != dynamic_object_type_creature)
        return false;
    if (live->animal != nullptr)
    {
        out.motion = &live->animal->motion_record;
        out.radius = live->animal->get_body_radius();
    }
    else if (live->creature != nullptr)
        out.motion = &live->creature->motion;
    else
        return false;
    out.transform = out.motion->transform;
    std::memcpy(out.grounding, out.motion->words, sizeof out.grounding);
    return true;
}

// The send, remembered in the peer's record.
void object_motion_remember(c_motion_peer_state& sent, uint32_t tick, const object_motion_source& source)
{
    sent.last_tick = tick;
    sent.transform = source.transform;
    std::memcpy(sent.grounding, source.grounding, sizeof sent.grounding);
}

template <class event_t>
event_t* object_motion_event(uint32_t object_id, uint32_t tick, const mm_mat4_f64& transform)
{
    auto* event = new event_t();
    event->object_id = object_id;
    event->stamp = tick;
    motion_state_pose(transform, event->rotation, event->position);
    return event;
}

c_server_to_client_event* dynamic_motion_event(uint32_t object_id, uint32_t tick, const object_motion_source& source)
{
    if (source.grounding[0] == 0)
        return object_motion_event<c_server_to_client_event_set_dynamic_motion_state>(object_id, tick,
                                                                                       source.transform);
    auto* event = object_motion_event<c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle>(
        object_id, tick, source.transform);
    event->vehicle_id = source.grounding[0];
    event->body = source.grounding[1];
    event->local_position = {std::bit_cast<float>(source.grounding[2]), std::bit_cast<float>(source.grounding[3]),
                             std::bit_cast<float>(source.grounding[4])};
    return event;
}

} // namespace

void c_game_state_logic::replicate_dynamic_motion_states(mm_network_api& session)
{
    if (!network_is_server() || scene == nullptr)
        return;
    const motion_replication_peers peers(session);
    const uint32_t tick = session.network_tick;
    for (dynamic_object_data* record : scene->dynamic_objects.records)
    {
        object_motion_source source;
        // A transform that is not finite (a blown-up simulation) is sent to nobody.
        if (!object_motion_source_of(*scene, *record, source) || !physics_finite(source.transform))
            continue;
        scene_object_motion_record& motion = *source.motion;
        motion.last_tick = tick;
        peers.purge(motion.peer_states);
        const mm_vec3_f64& position = math_mat4_f64_translation(source.transform);
        for (c_network_peer* peer : peers.receivers)
        {
            c_motion_peer_state& sent = motion_peer_record(motion.peer_states, peer->peer_id);
            const uint32_t elapsed = tick - sent.last_tick;
            if (elapsed <= object_motion_min_ticks)
                continue;
            const float distance = motion_state_distance(peer->position, position) - source.radius;
            // One tick more between sends for every 10 m; a distance that is not finite
            // counts as the farthest, reached only by the near rule.
            const uint64_t wait = uint64_t(math_trunc_to_u32_saturating(distance / 10.0f)) + 5;
            if (!(distance < object_motion_near) && uint64_t(elapsed) <= wait)
                continue;
            object_motion_remember(sent, tick, source);
            peer->current_update->events.push(dynamic_motion_event(record->id, tick, source));
        }
    }
}

void c_game_state_logic::replicate_wildlife_motion_states(mm_network_api& session)
{
    if (!network_is_server() || scene == nullptr)
        return;
    const motion_replication_peers peers(session);
    const uint32_t tick = session.network_tick;
    for (wildlife_fish* fish : scene->wildlife.fish)
    {
        object_motion_source source;
        source.motion = &fish->motion_state;
        source.transform = fish->motion_state.transform;
        std::memcpy(source.grounding, fish->motion_state.words, sizeof source.grounding);
        if (!physics_finite(source.transform))
            continue;
        fish->motion_state.last_tick = tick;
        peers.purge(fish->motion_state.peer_states);
        const mm_vec3_f64& position = math_mat4_f64_translation(source.transform);
        const float length = fish->length();
        for (c_network_peer* peer : peers.receivers)
        {
            c_motion_peer_state& sent = motion_peer_record(fish->motion_state.peer_states, peer->peer_id);
            const uint32_t elapsed = tick - sent.last_tick;
            if (elapsed <= fish_motion_min_ticks)
                continue;
            const float distance = motion_state_distance(peer->position, position) - length;
            // Ten ticks per metre: a fish 100 m off goes out every 1001st tick, one whose
            // wait passes the 32-bit tick never (nor one whose distance is not finite).
            if (!(distance < fish_motion_near) &&
                uint64_t(elapsed) <= math_trunc_to_u64_saturating(double(distance * 10.0f)))
                continue;
            object_motion_remember(sent, tick, source);
            peer->current_update->events.push(
                object_motion_event<c_server_to_client_event_set_wildlife_motion_state>(fish->uid, tick,
                                                                                        source.transform));
        }
    }
}
