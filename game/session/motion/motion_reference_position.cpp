/*
 * Follows a chain from the peer's character to its seat attachment, the vehicle body and the seat
 * block, then carries the seat's point into the world. A link that fails ends the chain with the
 * player's own position, so the caller gets a position in every case.
 */
#include "game/session/motion/motion_reference_position.h"

#include "engine/net/transport/c_network_player.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/world/characters/attachments/seat_local_frame.h"
#include "game/world/characters/attachments/seat_occupant_anchor.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

mm_vec3_f64 motion_reference_position(const c_vehicle_local_container& vehicles, const c_network_player& peer)
{
    // The session keeps the player's character record untyped.
    const auto* record = static_cast<const dynamic_object_data*>(peer.character);
    if (record == nullptr || record->instance == nullptr || record->instance->character == nullptr)
        return peer.position;
    const c_vehicle_attachment& attachment = record->attach_state.vehicle_seat;
    mm_mat4_f64 body;
    // Vehicle id 0 means no seat; it is tested first, so the body is looked up only for a real
    // attachment.
    if (attachment.vehicle_id == 0 ||
        !vehicles.get_body_transform(attachment.vehicle_id, attachment.body_index, body))
        return peer.position;
    c_scene_vehicle_component_base* block =
        vehicles.find_component_at(attachment.vehicle_id, attachment.body_index, attachment.voxel_position);
    c_scene_vehicle_component_seat* seat = block != nullptr ? block->as_seat() : nullptr;
    if (seat == nullptr)
        return peer.position;
    // The point is in the body's frame in single precision, and is widened to double before the
    // body's transform places it in the world.
    const mm_vec3 point = seat_point_in_body(*seat, seat_get_local_frame(*seat).position);
    return math_mat4_f64_transform_point(body, {double(point.x), double(point.y), double(point.z)});
}
