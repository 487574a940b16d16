/*
 * Lays out the payloads of requests that act on vehicles, their components and drill rods. A
 * component is addressed from the outside in: vehicle, then body, then voxel within that body,
 * followed by whatever the action needs. Voxel positions and the weld transform go through record
 * helpers instead of the stream's own overloads, so their encoding is decided in one place. The
 * order of calls in each method is the wire order, and both ends depend on it.
 */
#include "engine/net/requests/client_to_server_requests_vehicle.h"

#include "engine/net/records/transform_record.h"
#include "engine/net/records/voxel_position_record.h"

void c_client_to_server_request_repair_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    // The target voxel uses the shared record helper, while repair_position below is a separate
    // floating-point point sent directly.
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(repair_position);
    stream.serialise(value);
}

void c_client_to_server_request_use_vehicle_button::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    // The two flags are not adjacent on the wire: press_point travels between them, so they can't
    // be grouped without changing the layout.
    stream.serialise_bool(is_pressed);
    stream.serialise(press_point);
    stream.serialise_bool(is_release);
    stream.serialise_string(button_name);
}

void c_client_to_server_request_set_vehicle_button_float_input::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(value);
    stream.serialise(value_index);
}

void c_client_to_server_request_get_vehicle_data::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
}

void c_client_to_server_request_edit_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
}

void c_client_to_server_request_teleport_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise_bool(despawn_after);
}

void c_client_to_server_request_debug_spawn_vehicle::serialise(mm_stream& stream)
{
    // The matrix is handed to the stream directly, not through the transform record that the weld
    // request uses, so the two encodings are not interchangeable.
    stream.serialise(transform);
    stream.serialise_string(file_name);
}

void c_client_to_server_request_get_vehicle_state::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
}

void c_client_to_server_request_use_vehicle_inventory::serialise(mm_stream& stream)
{
    // The slot leads here, ahead of the vehicle address. In serialise_vehicle_item_transfer it
    // follows the voxel position, so that function can't stand in for this method although the
    // fields look alike.
    stream.serialise(slot_index);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    item.serialise(stream);
}

void c_client_to_server_request_set_manual_door::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise_bool(is_sliding);
    stream.serialise_bool(is_open);
}

void c_client_to_server_request_map_vehicle_pressed::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
}

void c_client_to_server_request_extinguish_vehicle_body_fire::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_id);
}

void c_client_to_server_request_weld_drill_rods::serialise(mm_stream& stream)
{
    // Goes through the record helper, so what arrives is what the transform record can hold rather
    // than the matrix element by element.
    stream_serialise_transform(stream, weld_transform);
    // Ids come as a pair and then counts as a pair, both in first, second order, so each count
    // stays matched to its rod.
    stream.serialise(first_rod_id);
    stream.serialise(second_rod_id);
    stream.serialise(first_segment_count);
    stream.serialise(second_segment_count);
}

void c_client_to_server_request_unweld_drill_rods::serialise(mm_stream& stream)
{
    stream.serialise(rod_id);
    stream.serialise_bool(keeps_positive_side);
    stream.serialise(kept_segment_count);
    stream.serialise(split_segment_count);
}

void c_client_to_server_request_spawn_drill_rod_storage::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
}

// Single definition of the layout that three request kinds share. Changing the order here changes
// all three together, and the fields are taken by reference so that the stream can work on the
// caller's own members.
void serialise_vehicle_item_transfer(mm_stream& stream, uint32_t& vehicle_id, uint32_t& body_index,
                                     mm_vec3_s32& voxel_position, uint32_t& slot_index, c_inventory_item& item,
                                     bool& alternate_way)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(slot_index);
    item.serialise(stream);
    stream.serialise_bool(alternate_way);
}
