/*
 * One serialise body per event serves both directions: the stream takes the fields by reference
 * and fills them when it reads, so the order of the calls is the wire format. Sender and receiver
 * have to run the same sequence, and a field that is added, moved or retyped changes the message
 * for both. Many events lead with peer, vehicle, body index and voxel, and put their own payload
 * after that. The others have a shorter or differently ordered prefix, so the prefix cannot simply
 * be factored out for all of them.
 */
#include "engine/net/events/server_to_client_events_vehicle_component.h"

#include "engine/net/records/event_item_records.h"
#include "engine/net/records/voxel_position_record.h"

void c_server_to_client_event_repair_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    // The voxel goes through the record helper here, while the magall and transponder locator
    // updates hand the vector straight to the stream. Keep the call that an event has, since both
    // ends must agree on it.
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(repair_position);
    stream.serialise(value);
}

void c_server_to_client_event_use_vehicle_button::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise_bool(input_value);
    stream.serialise(press_point);
    stream.serialise_bool(is_release);
}

void c_server_to_client_event_set_vehicle_button_float_input::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    // Value first, then its index. Both fields are 32 bits wide, so swapping them at one end might
    // not show as a length error: the bits of 1.0f, taken as an index, are 1065353216.
    stream.serialise(value);
    stream.serialise(value_index);
}

void c_server_to_client_event_set_vehicle_tank_level::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(amount);
    stream.serialise(fluid_type);
}

void c_server_to_client_event_set_vehicle_hopper_level::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(amount);
    stream.serialise(ore_type);
}

void c_server_to_client_event_set_vehicle_battery_level::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(charge);
}

void c_server_to_client_event_set_vehicle_gun::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise(ammo_count);
}

void c_server_to_client_event_transponder_locator_pulse::serialise(mm_stream& stream)
{
    // No vehicle or voxel travels with the pulse; the peer id is the whole payload.
    stream.serialise(peer_id);
}

void c_server_to_client_event_update_door_seal_state::serialise(mm_stream& stream)
{
    // The opening index comes ahead of the vehicle, and no peer id is sent.
    stream.serialise(opening_index);
    stream.serialise(vehicle_id);
    stream.serialise(body_id);
    stream.serialise_bool(is_sealed);
    stream.serialise_bool(flag);
}

void c_server_to_client_event_update_magall_state::serialise(mm_stream& stream)
{
    stream.serialise(voxel_position);
    stream.serialise(vehicle_id);
    stream.serialise(body_id);
    stream.serialise_bool(is_connected);
    stream.serialise(state);
}

void c_server_to_client_event_update_transponder_locator::serialise(mm_stream& stream)
{
    stream.serialise(voxel_position);
    stream.serialise(vehicle_id);
    stream.serialise(body_id);
}

void c_server_to_client_event_set_manual_door::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
    stream.serialise_bool(is_sliding);
    stream.serialise_bool(is_open);
}

void c_server_to_client_event_activate_radar_detector::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
}

void c_server_to_client_event_set_vehicle_tooltip::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise_string(tooltip);
}

void c_server_to_client_event_set_vehicle_data::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    // A plain serialise call would lose the fallback to 0 that the field relies on.
    serialise_u32_or_zero(stream, data_type);
    stream.serialise_bool(value);
}

void c_server_to_client_event_vehicle_weapon_detonate::serialise(mm_stream& stream)
{
    // Starts at the vehicle: unlike the other events that use the voxel helper, this one has no
    // peer id in front.
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream_serialise_voxel_position(stream, voxel_position);
}
