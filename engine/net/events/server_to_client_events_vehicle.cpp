/*
 * Passes the fields of the vehicle, connection, contact and drill rod events to the stream in a
 * fixed order that forms each event's layout. Transforms go through a shared helper, and so do the
 * voxel positions of the connection events, so a change to either helper reaches several events at
 * once. Nothing is checked or converted in these methods; ids and indices go through as they are.
 */
#include "engine/net/events/server_to_client_events_vehicle.h"

#include "engine/net/records/transform_record.h"
#include "engine/net/records/voxel_position_record.h"

void c_server_to_client_event_add_vehicle::serialise(mm_stream& stream)
{
    stream_serialise_transform(stream, transform);
    stream.serialise_string(edit_grid_id);
    stream.serialise_string(custom_tooltip);
    stream.serialise(edit_grid_position);
    stream.serialise(vehicle_id);
    // A 32-bit integer, unlike the flags after it, so it takes the plain call and not
    // serialise_bool.
    stream.serialise(on_map);
    stream.serialise_bool(is_static);
    stream.serialise_bool(is_render_vehicle);
    stream.serialise_bool(is_first_spawn);
    stream.serialise_bool(is_editable);
    stream.serialise_bool(is_invulnerable);
}

void c_server_to_client_event_remove_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
}

// Each vehicle id is followed directly by its own voxel position, end a before end b.
void c_server_to_client_event_create_connection::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id_a);
    stream_serialise_voxel_position(stream, voxel_position_a);
    stream.serialise(vehicle_id_b);
    stream_serialise_voxel_position(stream, voxel_position_b);
}

void c_server_to_client_event_destroy_connection::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream_serialise_voxel_position(stream, voxel_position);
}

// The seven numbered values share one type, so swapping two of them would still compile while
// changing the meaning of the layout.
void c_server_to_client_event_set_train_connector_state::serialise(mm_stream& stream)
{
    stream.serialise(value_a);
    stream.serialise(value_b);
    stream.serialise(value_c);
    stream.serialise(value_d);
    stream.serialise(position);
    stream.serialise(value_e);
    stream.serialise(value_f);
    stream.serialise(value_g);
    stream.serialise_bool(flag);
}

// Force and point have the same type, so only their order tells them apart.
void c_server_to_client_event_handle_force::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream.serialise(force);
    stream.serialise(point);
}

void c_server_to_client_event_add_vehicle_physics_contact::serialise(mm_stream& stream)
{
    stream.serialise(contact_value);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream.serialise(vector_a);
    stream.serialise(vector_b);
    stream.serialise(value_a);
    stream.serialise_bool(flag);
    stream.serialise(value_b);
}

void c_server_to_client_event_extinguish_vehicle_body_fire::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_id);
}

void c_server_to_client_event_update_drill_rod_constraints::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream_serialise_transform(stream, transform);
}

void c_server_to_client_event_component_drill_rod_constraint::serialise(mm_stream& stream)
{
    stream.serialise(value_a);
    stream.serialise(value_b);
    stream.serialise(value_c);
    stream.serialise(value_d);
    // Goes to the stream whole, as three 4-byte integers making 12 bytes, and not through the
    // helper the connection events use. The two calls should not be assumed to be interchangeable.
    stream.serialise(voxel_position);
    stream.serialise_bool(flag);
}

void c_server_to_client_event_remove_drill_rod_data::serialise(mm_stream& stream)
{
    stream.serialise(value);
}
