/*
 * Applies the host's motion events to vehicles, dynamic objects, animals, creatures and fish.
 * Vehicle parts receive a target stamped with the event's tick, while the others get a snapshot
 * pushed onto a queue. A snapshot that is not newer than the last one in its queue ends the whole
 * walk; a missing target just lets the walk go on. The vehicle correction is applied at once and
 * carries along a local character that is on or in the vehicle.
 */
#include "game/app/server/server_event_walk.h"

#include "engine/foundation/math/mm_quat.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/records/body_motion_element.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/tick/vehicle_motion_head_list.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"
#include "game/world/wildlife/c_wildlife_manager.h"

namespace
{

// A rigid pose without scale, its position in double precision. It serves for world poses and for
// offsets from a reference body alike.
mm_mat4_f64 pose_matrix(const mm_quat& rotation, const mm_vec3_f64& position)
{
    mm_mat4_f64 m;
    math_quat_to_mat4_f64_rotation(rotation, m);
    math_mat4_f64_translation(m) = position;
    return m;
}

// One part's new target: the first one a part receives also places it at once.
void set_part_target(mm_physics_scene& physics, c_body_network_state& state, mm_physics_scene_object* object,
                     uint32_t tick, const mm_mat4_f64& target)
{
    // Read before the call below, which can change it. Only the step from 0 to initialised places
    // the object directly; later targets leave it where it is.
    const bool first = state.initialised == 0;
    state.set_network_target(tick, target);
    if (first && state.initialised != 0 && object != nullptr)
        physics.set_transform(object, target);
}

// The target a record gives a part, from the reference transform; false where the part
// keeps the target it has (a mode this peer does not know).
bool part_target(const body_motion_element& record, const mm_mat4_f64& reference, c_body_network_state& state,
                 mm_mat4_f64& out)
{
    switch (record.mode)
    {
    // The record's pose is not read: the last known offset is applied to the new reference, so the
    // part moves rigidly with the reference body.
    case body_motion_element::mode_none:
        out = math_mat4_f64_mul(reference, state.relative_transform);
        return true;
    // A world pose, used as it is. The stored offset is not updated by it.
    case body_motion_element::mode_full:
        out = pose_matrix(record.rotation, record.position);
        return true;
    // The pose is an offset from the reference and is remembered for later records without one.
    // Unrotated, a reference at x = 100 and an offset of 2 give 102; if the reference is then at
    // 105 and the record has no pose, the part goes to 107.
    case body_motion_element::mode_compact:
        state.relative_transform = pose_matrix(record.rotation, record.position);
        out = math_mat4_f64_mul(reference, state.relative_transform);
        return true;
    default:
        return false;
    }
}

// Kind 126: every body of a spawned vehicle, then its separately replicated parts, take
// their targets from the records in that order.
void apply_body_motion(server_event_walk& walk, const c_server_to_client_event_set_vehicle_body_motion_state& event)
{
    c_scene& scene = *walk.scene;
    c_vehicle_local_container_entry* entry = scene.vehicles.find_entry(event.vehicle_id);
    if (entry == nullptr || !entry->is_spawned())
        return;
    c_scene_vehicle_group& group = *entry->group;
    // Collected body by body and component by component. This order decides which record belongs
    // to which part, so it has to agree with the order in which the host wrote them.
    vehicle_motion_head_list heads;
    for (c_scene_vehicle_body* body : group.bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            component->collect_physics_states(heads);

    const uint32_t records = event.bodies.size();
    // Peers' bodies can differ: records that do not reach the reference body say nothing.
    const uint32_t reference_index = group.heaviest_body_index;
    if (reference_index >= records)
        return;
    // The reference record must carry a world pose: its rotation and position are used here
    // without regard to its mode.
    const body_motion_element& reference_record = event.bodies.get(reference_index);
    const mm_mat4_f64 reference = pose_matrix(reference_record.rotation, reference_record.position);

    const uint32_t body_count = group.bodies.size();
    // Records are matched by index, bodies first. With 3 bodies, 2 further parts and 4 records,
    // records 0 to 2 go to the bodies, record 3 to the first part, and the second part keeps its
    // target.
    for (uint32_t i = 0; i < body_count && i < records; ++i)
    {
        c_scene_vehicle_body& body = *group.bodies.get(i);
        mm_mat4_f64 target;
        if (part_target(event.bodies.get(i), reference, body.motion_replication, target))
            set_part_target(scene.physics, body.motion_replication, body.physics_object, event.stamp, target);
    }
    for (uint32_t j = 0; j < heads.heads.size() && body_count + j < records; ++j)
    {
        c_body_network_state& head = *heads.heads.get(j);
        mm_mat4_f64 target;
        // The part's own object moves with its next smoothing step.
        if (part_target(event.bodies.get(body_count + j), reference, head, target))
            set_part_target(scene.physics, head, nullptr, event.stamp, target);
    }
}

// A queue whose newest state is not older than the event's means the list is stale.
bool is_stale(const motion_state_buffer& buffer, uint32_t tick)
{
    // The signed difference keeps the order right when the tick counter wraps: newest 0xFFFFFFFF
    // and tick 2 give 3, which is newer. Newest 100 and tick 100 give 0, which is stale. An empty
    // queue accepts any tick.
    return !buffer.snapshots.empty() && int32_t(tick - buffer.snapshots.back()->tick) <= 0;
}

// Kinds 127 and 128: the state joins the queue of each live object of the record.
server_event_result apply_object_motion(server_event_walk& walk, const server_to_client_object_pose& pose,
                                        uint32_t vehicle_id, uint32_t body_id, const mm_vec3& local_position)
{
    dynamic_object_data* record = walk.scene->dynamic_objects.find(pose.object_id);
    if (record == nullptr || record->instance == nullptr)
        return server_event_result::next;
    motion_state_snapshot state;
    state.tick = pose.stamp;
    state.parent_id = vehicle_id;
    state.parent_sub_id = body_id;
    state.local_position = local_position;
    state.transform = pose_matrix(pose.rotation, pose.position);

    dynamic_object_instance& live = *record->instance;
    // One record can feed several queues: its general object and, if the record's type says so,
    // its animal or creature. Entries left null are skipped below.
    motion_state_buffer* queues[3] = {};
    if (live.object != nullptr)
        queues[0] = &live.object->motion_record.snapshots;
    if (record->type == dynamic_object_type_animal && live.animal != nullptr)
        queues[1] = &live.animal->motion_record.snapshots;
    if (record->type == dynamic_object_type_creature && live.creature != nullptr)
        queues[2] = &live.creature->motion.snapshots;
    for (motion_state_buffer* queue : queues)
    {
        if (queue == nullptr)
            continue;
        // Tested before the push, so the ticks in a queue keep rising.
        if (is_stale(*queue, state.tick))
            return server_event_result::end_walk;
        queue->push(state);
    }
    return server_event_result::next;
}

// Kind 129: a fish of the wildlife store.
server_event_result apply_wildlife_motion(server_event_walk& walk, const server_to_client_object_pose& pose)
{
    for (wildlife_fish* fish : walk.scene->wildlife.fish)
    {
        // Fish are searched by their uid, not among the dynamic objects. An unknown uid falls out
        // of the loop and the walk goes on.
        if (fish->uid != pose.object_id)
            continue;
        motion_state_buffer& queue = fish->motion_state.snapshots;
        if (is_stale(queue, pose.stamp))
            return server_event_result::end_walk;
        motion_state_snapshot state;
        state.tick = pose.stamp;
        state.transform = pose_matrix(pose.rotation, pose.position);
        queue.push(state);
        return server_event_result::next;
    }
    return server_event_result::next;
}

// Kind 45: the host corrects a vehicle; a local character on it or in it goes along.
void apply_vehicle_physics(server_event_walk& walk, const c_server_to_client_event_sync_vehicle_physics& event)
{
    c_scene& scene = *walk.scene;
    c_scene_object_character* character = scene.get_focus_character();
    const c_vehicle_attachment* attached = nullptr;
    uint32_t body = 0;
    bool standing = false;
    if (character != nullptr && scene.focus_object != nullptr)
    {
        const c_character_attachments& links = scene.focus_object->attach_state;
        // The ladder is looked at before the seat, and the first link to this very vehicle wins.
        for (const c_vehicle_attachment* link : {&links.vehicle_ladder, &links.vehicle_seat})
            if (attached == nullptr && link->is_attached && link->vehicle_id == event.id)
                attached = link;
        // An attachment takes precedence; the last ground vehicle counts only without one.
        if (attached != nullptr)
            body = attached->body_index;
        else if (character->last_ground_vehicle_id == event.id)
        {
            standing = true;
            body = character->last_ground_body_index;
        }
    }
    mm_mat4_f64 local;
    bool follows = false;
    if (attached != nullptr || standing)
    {
        mm_mat4_f64 body_transform;
        if (scene.vehicles.get_body_transform(event.id, body, body_transform))
        {
            // The character's place in the body's frame, taken before the correction moves the
            // body. Unrotated, a body at x = 50 and a character at 52 give 2; once the body is at
            // 53, the character is put at 55.
            local = math_mat4_f64_mul(math_mat4_f64_inverse(body_transform), character->transform);
            follows = true;
        }
    }

    vehicle_serialise_context context;
    context.definition_library = &scene.components;
    context.physics_scene = &scene.physics;
    // The vehicle is corrected whether or not a character follows it.
    scene.vehicles.apply_motion_state(event.id, event.data, context, walk.network_tick);

    mm_mat4_f64 moved;
    if (!follows || !scene.vehicles.get_body_transform(event.id, body, moved))
        return;
    if (attached != nullptr)
    {
        // Seated or on a ladder, the character takes the body's turn as well as its shift.
        character->set_transform_keep_motion(&scene.physics, math_mat4_f64_mul(moved, local));
        return;
    }
    // Standing on it, the character keeps its own orientation.
    mm_mat4_f64 placed = character->transform;
    // Only the position is carried over: if the body turns, the character moves round with it but
    // keeps facing the same way.
    math_mat4_f64_translation(placed) = math_mat4_f64_transform_point(moved, math_mat4_f64_translation(local));
    character->set_transform_keep_motion(&scene.physics, placed);
}

} // namespace

server_event_result server_event_apply_motion(server_event_walk& walk, const c_server_to_client_event& event,
                                              bool& handled)
{
    // Assumed true and taken back in the default case, where the returned value carries no
    // meaning. The caller therefore has to look at handled first.
    handled = true;
    switch (event.kind)
    {
    case c_server_to_client_event_sync_vehicle_physics::event_kind:
        apply_vehicle_physics(walk, static_cast<const c_server_to_client_event_sync_vehicle_physics&>(event));
        return server_event_result::next;
    case c_server_to_client_event_set_vehicle_body_motion_state::event_kind:
        apply_body_motion(walk, static_cast<const c_server_to_client_event_set_vehicle_body_motion_state&>(event));
        return server_event_result::next;
    // An object that is not on a vehicle gets zeros for vehicle, body and local position.
    case c_server_to_client_event_set_dynamic_motion_state::event_kind:
        return apply_object_motion(walk, static_cast<const c_server_to_client_event_set_dynamic_motion_state&>(event),
                                   0, 0, mm_vec3{0.0f, 0.0f, 0.0f});
    case c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle::event_kind:
    {
        const auto& grounded =
            static_cast<const c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle&>(event);
        return apply_object_motion(walk, grounded, grounded.vehicle_id, grounded.body, grounded.local_position);
    }
    case c_server_to_client_event_set_wildlife_motion_state::event_kind:
        return apply_wildlife_motion(walk, static_cast<const c_server_to_client_event_set_wildlife_motion_state&>(event));
    default:
        handled = false;
        return server_event_result::next;
    }
}
