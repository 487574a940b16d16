/*
 * Carries out requests to weld two drill rods, cut one in two, or take a new one from a storage
 * rack. Welding and cutting share one path: release_holds frees the affected rigs and remembers
 * them, place_rod resizes and moves the surviving rod, and hand_over tells the other peers and
 * gives the remembered holds to the rod that takes them. That order matters, since the holds are
 * judged against the old rod and renewed against the new one. In this path the host applies each
 * hold change itself, so those events go to remote peers alone; the rack's hold goes to all, the
 * host included.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/app/server/server_request_objects.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/world/dynamic/dynamic_object_bytes.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{
// Half a rod's 10 m segment.
constexpr double half_segment = 5.0;

// A rig block's hold on a rod, kept while the rod it held is taken over by another.
struct kept_hold
{
    // Vehicle, body and voxel together find the rig again through rig_at; no pointer to it is kept
    // between release and renewal.
    mm_vec3_s32 voxel_position;
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
    // Starts as the holder's reversed flag. A weld works it out afresh, because the longer rod's
    // ends may lie the other way round for this rig.
    bool side = false;
};

// Null when any link from the record to its body is missing, so live_rod can use it as a test of
// presence.
mm_physics_scene_object* rod_body(const dynamic_object_data& record)
{
    const dynamic_object_instance* live = record.instance;
    return live != nullptr && live->object != nullptr ? live->object->body : nullptr;
}

// A rod present with its physics: type, string and body.
dynamic_object_data* live_rod(c_scene& world, uint32_t id)
{
    // Callers may use the string and the body of a returned record without further checks.
    dynamic_object_data* record = world.dynamic_objects.find(id);
    if (record == nullptr || record->destroy_pending || record->type != dynamic_object_type_drill_rod ||
        record->drill_rod_data == nullptr || rod_body(*record) == nullptr)
        return nullptr;
    return record;
}

c_scene_vehicle_component_oil_rig* rig_at(c_scene& world, uint32_t vehicle_id, uint32_t body_id,
                                          const mm_vec3_s32& voxel, c_scene_vehicle_body** body_out = nullptr)
{
    c_scene_vehicle_group* vehicle = world.vehicles.get_vehicle(vehicle_id);
    c_scene_vehicle_body* body = vehicle != nullptr ? vehicle->find_body_by_id(body_id) : nullptr;
    c_scene_vehicle_component_base* part = body != nullptr ? body->find_component_at_voxel(voxel) : nullptr;
    // Written before the rig is known, so the caller can get a body together with a null rig; both
    // need checking.
    if (body_out != nullptr)
        *body_out = body;
    return part != nullptr ? part->as_oil_rig() : nullptr;
}

mm_vec3_f64 rod_axis(const mm_mat4_f64& transform)
{
    // A rod runs along its local Z. Only the rotation is applied, so the result is a direction and
    // not a point.
    return math_mat4_f64_rotate_vec3(transform, {0.0, 0.0, 1.0});
}

// The transform moved along its own axis.
mm_mat4_f64 moved_along_axis(const mm_mat4_f64& transform, double metres)
{
    mm_mat4_f64 moved = transform;
    const mm_vec3_f64 axis = rod_axis(transform);
    mm_vec3_f64& at = math_mat4_f64_translation(moved);
    at = {at.x + axis.x * metres, at.y + axis.y * metres, at.z + axis.z * metres};
    return moved;
}

// The modes used here are 2 to let a rod go, 1 to pass a hold to the rod taking over, and 0 for a
// rod fresh from a rack. With remote_only the caller must apply the same change on the host
// through the session logic.
void send_hold(server_request_context& context, uint32_t mode, uint32_t rod_id, const kept_hold& hold, bool remote_only)
{
    auto push = [&](c_server_to_client_event_list& events) {
        events.push_component_drill_rod_constraint(mode, rod_id, hold.vehicle_id, hold.body_id, hold.voxel_position,
                                                   hold.side);
    };
    if (remote_only)
        send_to_remote(context, push);
    else
        send_to_all(context, push);
}

// The holds of the rod the test picks, from the last to the first: each let go (told to the
// others, then done here) and kept for the rod that takes them over.
template <class pick_t>
mm_queue<kept_hold> release_holds(server_request_context& context, dynamic_object_data& rod, pick_t&& pick)
{
    mm_queue<kept_hold> kept;
    mm_queue<vehicle_drill_rod_holder> holders;
    // A copy is walked, so the loop does not depend on the rod's own holder list while holds are
    // being released.
    for (const vehicle_drill_rod_holder& holder : rod.drill_rod_data->holders)
        holders.push_back(holder);
    // The test comes before the decrement, which suits an unsigned index: three holders give 2, 1,
    // 0, and an empty list gives no pass.
    for (uint32_t i = holders.size(); i-- > 0;)
    {
        const vehicle_drill_rod_holder& holder = holders.get(i);
        c_scene_vehicle_component_oil_rig* rig =
            rig_at(context.world, holder.vehicle_id, holder.body_id, holder.voxel_position);
        // A holder entry counts only if its rig still exists and holds this very string. The pick
        // runs last, so it can rely on a rig that is there and on its hold not yet being released.
        if (rig == nullptr || rig->held_string != rod.drill_rod_data || !pick(*rig))
            continue;
        const kept_hold hold{holder.voxel_position, holder.vehicle_id, holder.body_id, holder.reversed};
        send_hold(context, 2, rod.id, hold, true);
        context.logic.apply_component_drill_rod_constraint(2, rod.id, hold.vehicle_id, hold.body_id,
                                                           hold.voxel_position, hold.side);
        kept.push_back(hold);
    }
    return kept;
}

// The rod's new length and place, on its record and its body.
void place_rod(server_request_context& context, dynamic_object_data& rod, uint32_t segments, const mm_mat4_f64& at)
{
    mm_physics_scene_object* body = rod_body(rod);
    context.world.physics.activate(body);
    // The size is set before the ends are worked out, because the half length below comes from the
    // record's drill_segments and not from the parameter.
    rod.set_amount(&context.world.physics, segments);
    rod.transform = at;
    context.world.physics.set_transform(body, at);
    vehicle_drill_rod_string& string = *rod.drill_rod_data;
    // Three segments give 15 m, so the ends lie at -15 and +15 on the rod's local Z.
    const double half = half_segment * double(rod.drill_segments);
    string.end_a = math_mat4_f64_transform_point(at, {0.0, 0.0, -half});
    string.end_b = math_mat4_f64_transform_point(at, {0.0, 0.0, half});
}

// The others learn the rod's new size and place, then the holds it takes over; the host
// does the same.
void hand_over(server_request_context& context, dynamic_object_data& rod, const mm_queue<kept_hold>& kept,
               dynamic_object_data* added)
{
    // The new rod is added in this batch, ahead of the holds that name its id.
    send_to_remote(context, [&](c_server_to_client_event_list& events) {
        events.push_update_object(rod.id, dynamic_object_write_bytes(rod));
        if (added != nullptr)
            events.push_add_object(added->id, dynamic_object_write_bytes(*added));
        events.push_update_drill_rod_constraints(rod.id, rod.transform);
    });
    // After a cut the released holds belong to the new rod; after a weld there is none, and they
    // go to the grown rod.
    dynamic_object_data& taker = added != nullptr ? *added : rod;
    for (const kept_hold& hold : kept)
        send_hold(context, 1, taker.id, hold, true);
    // The host keeps the order told to the peers: first the constraints of the resized rod, then
    // the holds passed on.
    context.logic.apply_update_drill_rod_constraints(rod);
    for (const kept_hold& hold : kept)
        context.logic.apply_component_drill_rod_constraint(1, taker.id, hold.vehicle_id, hold.body_id,
                                                           hold.voxel_position, hold.side);
}

// Two rods become one: the second's holds pass to the first, which grows towards it.
void weld(server_request_context& context, const c_client_to_server_request_weld_drill_rods& request)
{
    dynamic_object_data* a = live_rod(context.world, request.first_rod_id);
    dynamic_object_data* b = live_rod(context.world, request.second_rod_id);
    // The same id given twice is refused, since the rod would otherwise be marked for destruction
    // and grown at once.
    if (a == nullptr || b == nullptr || a == b)
        return;
    // The second rod loses all its holds while its string and body are still there to match
    // against. The first rod's own holds are not released.
    mm_queue<kept_hold> kept = release_holds(context, *b, [](const c_scene_vehicle_component_oil_rig&) { return true; });
    b->mark_destroy();
    b->mark_discard();

    const mm_vec3_f64 axis = rod_axis(a->transform);
    const mm_vec3_f64& from = math_mat4_f64_translation(a->transform);
    const mm_vec3_f64& to = math_mat4_f64_translation(b->transform);
    // The sign tells on which side of the first rod's centre the second one lies, measured along
    // the first rod's axis.
    const double towards = axis.x * (to.x - from.x) + axis.y * (to.y - from.y) + axis.z * (to.z - from.z);
    // Moving the centre by half the added length keeps the far end in place. Two segments centred
    // at 0 span -10 to 10; adding three on the positive side moves the centre to 15, and the five
    // then span -10 to 40.
    const double step = half_segment * double(request.second_segment_count);
    place_rod(context, *a, uint32_t(request.first_segment_count) + request.second_segment_count,
              moved_along_axis(a->transform, towards > 0.0 ? step : -step));

    // Each rig holds the longer rod from the side its own rod direction faces.
    const vehicle_drill_rod_string& string = *a->drill_rod_data;
    // Points from end_a to end_b of the grown rod, so it must be taken after place_rod has
    // refreshed the ends.
    const mm_vec3_f64 span{string.end_b.x - string.end_a.x, string.end_b.y - string.end_a.y,
                           string.end_b.z - string.end_a.z};
    for (kept_hold& hold : kept)
    {
        c_scene_vehicle_body* body = nullptr;
        const c_scene_vehicle_component_oil_rig* rig =
            rig_at(context.world, hold.vehicle_id, hold.body_id, hold.voxel_position, &body);
        // A rig that can't be found keeps the side it had on the second rod.
        if (rig == nullptr || body == nullptr)
            continue;
        const mm_vec3_f64 direction = rig->get_hold_axis(body->physics_object);
        // False when the rig's axis runs along the span, true when it runs against it or exactly
        // across. It must be settled before hand_over, which sends and applies it.
        hold.side = !(direction.x * span.x + direction.y * span.y + direction.z * span.z > 0.0);
    }
    hand_over(context, *a, kept, nullptr);
}

// A rod cut in two: the holds beyond the cut pass to the new rod.
void unweld(server_request_context& context, const c_client_to_server_request_unweld_drill_rods& request)
{
    dynamic_object_data* rod = live_rod(context.world, request.rod_id);
    // Either count at zero would leave one part without length, so the rod stays whole.
    if (rod == nullptr || request.kept_segment_count == 0 || request.split_segment_count == 0)
        return;
    const bool positive = request.keeps_positive_side;
    const double n = double(rod->drill_rod_data->rod_count);
    const double a = double(request.kept_segment_count);
    const double b = double(request.split_segment_count);
    // The cut in metres from the old centre. Five segments span -25 to 25; keeping two on the
    // positive side puts it at 25 - 20 = 5, on the negative side at 20 - 25 = -5.
    const double cut = positive ? 5.0 * n - 10.0 * a : 10.0 * a - 5.0 * n;
    mm_queue<kept_hold> kept = release_holds(context, *rod, [&](const c_scene_vehicle_component_oil_rig& rig) {
        const double at = rig.get_hold_offset();
        // Holds on the part split off are released for the new rod. One exactly at the cut stays
        // with the old rod.
        return positive ? at < cut : at > cut;
    });

    // Place and velocity are taken before place_rod overwrites the rod, as the new part is
    // positioned from the old centre.
    const mm_mat4_f64 old_transform = rod->transform;
    const mm_vec3 velocity = rod_body(*rod)->linear_velocity;
    // The kept part moves by half the length it loses. Keeping two of five on the positive side
    // shifts the centre by 5 * 3 = 15, so it spans 5 to 25.
    place_rod(context, *rod, request.kept_segment_count,
              moved_along_axis(old_transform, positive ? half_segment * b : -half_segment * b));

    // The new part shifts the other way by half the kept length: in the same example to -10, where
    // its three segments span -25 to 5 and meet the cut.
    dynamic_object_data* added = context.world.dynamic_objects.add_object_without_notify(
        moved_along_axis(old_transform, positive ? -half_segment * a : half_segment * a), dynamic_object_type_drill_rod);
    // Length and velocity are filled in before the rod goes live and before hand_over writes its
    // bytes for the peers.
    added->drill_segments = request.split_segment_count;
    added->movable_velocity = velocity;
    server_make_object_live(context, *added);
    hand_over(context, *rod, kept, added);
}
// A rod taken from a storage rack, held by the rack once the host applies its own update.
void spawn_from_storage(server_request_context& context, const c_client_to_server_request_spawn_drill_rod_storage& request)
{
    c_vehicle_local_container_entry* entry = context.world.vehicles.find_entry(request.vehicle_id);
    if (entry == nullptr || !entry->is_spawned())
        return;
    // The body travels by its unique id.
    c_scene_vehicle_body* body = nullptr;
    const c_scene_vehicle_component_oil_rig* rig =
        rig_at(context.world, request.vehicle_id, request.body_index, request.voxel_position, &body);
    if (rig == nullptr || body == nullptr || body->physics_object == nullptr ||
        rig->get_kind() != c_scene_vehicle_component_oil_rig::kind_storage)
        return;
    mm_mat4_f64 transform = rig->get_block_transform(body->physics_object, body->center_of_mass);
    // The rod takes the rack block's orientation, but its centre goes to the hold point instead of
    // the block's own place.
    math_mat4_f64_translation(transform) = rig->get_hold_point(body->physics_object, body->center_of_mass);
    dynamic_object_data* rod =
        context.world.dynamic_objects.add_object_without_notify(transform, dynamic_object_type_drill_rod);
    server_launch_thrown_object(context, *rod);
    // Uses the voxel position the rig itself records, not the one in the request.
    const kept_hold hold{rig->voxel_position, request.vehicle_id, request.body_index, false};
    // Sent after the launch, since the hold refers to the rod by its id.
    send_hold(context, 0, rod->id, hold, false);
}
} // namespace

bool server_request_drill_rod(server_request_context& context, const c_client_to_server_request& request)
{
    // The kind is matched before host_request_as is used, so each request is read as the type its
    // label names.
    switch (request.kind)
    {
    case c_client_to_server_request_weld_drill_rods::request_kind:
        weld(context, host_request_as<c_client_to_server_request_weld_drill_rods>(request));
        return true;
    case c_client_to_server_request_unweld_drill_rods::request_kind:
        unweld(context, host_request_as<c_client_to_server_request_unweld_drill_rods>(request));
        return true;
    case c_client_to_server_request_spawn_drill_rod_storage::request_kind:
        spawn_from_storage(context, host_request_as<c_client_to_server_request_spawn_drill_rod_storage>(request));
        return true;
    default:
        return false;
    }
}
