/*
 * Handles a player's requests to place a charge and to set off the charges they placed. Placing
 * resolves what the charge sticks to, turns the requested transform into a world one and fills a
 * new object record before launching it. Detonating adds no objects: it finds the records by type
 * and by the peer id stored at placement, and queues a fuse for each one not yet lit.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/app/server/server_request_objects.h"
#include "game/app/server/server_request_sends.h"
#include "game/services/items/c_item_data.h"
#include "game/session/host/host_request_as.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include <optional>

namespace
{
// The vehicle, body and object fields that name nothing.
constexpr uint32_t no_id = 0xffffffffu;
// Ticks between the charges one detonator sets off.
constexpr int32_t detonation_step_ticks = 10;

// The frame the charge's transform is given in: the component's own moving part or the
// body, the object, or the world. None when what the request names is missing.
std::optional<mm_mat4_f64> placement_frame(c_scene& world, const c_client_to_server_request_place_bomb& request)
{
    // Both ids must be given for the vehicle case, which wins over an object id. With only one of
    // them, the request falls through to the object or the world.
    if (request.vehicle_id != no_id && request.body_id != no_id)
    {
        c_scene_vehicle_group* vehicle = world.vehicles.get_vehicle(request.vehicle_id);
        c_scene_vehicle_body* body = vehicle != nullptr ? vehicle->find_body_by_id(request.body_id) : nullptr;
        if (body == nullptr || body->physics_object == nullptr)
            return std::nullopt;
        if (!request.on_vehicle_component)
            return body->physics_object->get_transform();
        // Only a door with a leaf offers a moving part to stick to; for other components the
        // placement is refused, not moved to the body.
        c_scene_vehicle_component_base* component = body->find_component_at_voxel(request.voxel_position);
        c_scene_vehicle_component_door* door = component != nullptr ? component->as_door() : nullptr;
        if (door == nullptr || door->leaf == nullptr)
            return std::nullopt;
        return door->leaf->get_transform();
    }
    if (request.object_id != no_id)
    {
        const dynamic_object_data* record = world.dynamic_objects.find(request.object_id);
        if (record == nullptr || record->destroy_pending)
            return std::nullopt;
        // The live body gives the current pose, then the character's transform; the stored record
        // serves when neither is there.
        const dynamic_object_instance* live = record->instance;
        if (live != nullptr && live->object != nullptr && live->object->body != nullptr)
            return live->object->body->get_transform();
        if (live != nullptr && live->character != nullptr)
            return live->character->transform;
        return record->transform;
    }
    return math_mat4_f64_make_identity();
}

// A charge stuck where the player put it; the world's tick ties it to what it names.
void place_bomb(server_request_context& context, const c_client_to_server_request_place_bomb& request)
{
    const std::optional<mm_mat4_f64> frame = placement_frame(context.world, request);
    // Leaving here, before a record is added, means a refused request changes nothing in the
    // world.
    if (!frame)
        return;
    // The request's transform is relative to the frame. With an unrotated frame at (100, 0, 0) and
    // a request offset of (0, 1, 0), the charge lands at (100, 1, 0).
    const mm_mat4_f64 transform = math_mat4_f64_mul(*frame, request.transform);
    dynamic_object_data* record =
        context.world.dynamic_objects.add_object_without_notify(transform, dynamic_object_type_c4);
    record->mark_discard();
    // The same test as in placement_frame, so the ids stored below name the thing whose frame was
    // used. Change both together.
    const bool on_vehicle = request.vehicle_id != no_id && request.body_id != no_id;
    record->bomb_vehicle_id = on_vehicle ? request.vehicle_id : no_id;
    record->bomb_body_id = on_vehicle ? request.body_id : no_id;
    record->bomb_component = on_vehicle && request.on_vehicle_component;
    record->bomb_component_voxel = record->bomb_component ? request.voxel_position : mm_vec3_s32{0, 0, 0};
    // Holds an object id only off a vehicle, and stays no_id for a charge placed in the world
    // itself.
    record->bomb_unique_id = on_vehicle ? no_id : request.object_id;
    record->bomb_peer_id = context.sender.peer_id;
    record->item_data = c_inventory_item(c_item_data::item_equipment_c4);
    record->item_data.uses = 1;
    // Taken from the request and not from the world transform, so the offset stays in the frame's
    // own coordinates.
    const mm_vec3_f64& offset = math_mat4_f64_translation(request.transform);
    record->bomb_body_offset = {float(offset.x), float(offset.y), float(offset.z)};
    // Launched last, once the record holds its attachment, owner and item.
    server_launch_thrown_object(context, *record);
}

// Every charge the sender placed goes off, one after another in the store's order.
void detonate_bombs(server_request_context& context)
{
    mm_queue<bomb_fuse>& fuses = context.world.bomb_fuses;
    int32_t delay = 0;
    for (const dynamic_object_data* record : context.world.dynamic_objects.records)
    {
        if (record == nullptr || record->type != dynamic_object_type_c4 ||
            record->bomb_peer_id != context.sender.peer_id)
            continue;
        bool lit = false;
        for (const bomb_fuse& fuse : fuses)
            lit = lit || fuse.object_id == record->id;
        // A second press does not set a charge off twice.
        if (!lit)
            fuses.push_back({record->id, delay, context.sender.peer_id});
        // Charges already lit still use up a step. With three charges and the second lit, the new
        // fuses get delays 0 and 20.
        delay += detonation_step_ticks;
    }
}
} // namespace

// True means the request kind belongs here, even when the placement was refused or there was no
// charge to light.
bool server_request_bomb(server_request_context& context, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_place_bomb::request_kind:
        place_bomb(context, host_request_as<c_client_to_server_request_place_bomb>(request));
        return true;
    case c_client_to_server_request_detonate_bomb::request_kind:
        detonate_bombs(context);
        return true;
    default:
        return false;
    }
}
