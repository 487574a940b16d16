/*
 * Each event lists its fields once, and the stream either writes them out or fills them in, so the
 * order of the calls is the message layout for both ends. Large states travel as opaque byte
 * buffers, which are moved here without a look at their contents. The add, update and physics
 * events for objects share one layout through a common base.
 */
#include "engine/net/events/server_to_client_events_world.h"

void c_server_to_client_event_load_tree_states::serialise(mm_stream& stream)
{
    stream.serialise_byte_buffer(tree_states);
}

void c_server_to_client_event_update_tree::serialise(mm_stream& stream)
{
    stream.serialise(action);
    // The two cell coordinates go as one array, so they pass through a local copy. The copy back
    // matters when reading, where the stream has filled the array; without it the cell would stay
    // at 0, 0. When writing, it stores the same values again.
    int32_t cell[2] = {cell_x, cell_z};
    stream.serialise(cell);
    cell_x = cell[0];
    cell_z = cell[1];
    stream.serialise(tree_index);
    stream.serialise(value);
    stream.serialise(tree_state);
}

void c_server_to_client_event_update_tree_dynamic::serialise(mm_stream& stream)
{
    stream.serialise(action);
    stream.serialise(tree_id);
    stream.serialise(tree_state);
}

void c_server_to_client_event_load_env_state::serialise(mm_stream& stream)
{
    // Six buffers in a row with no tag between them: their position alone tells ropes from fish,
    // so both ends must keep this order.
    stream.serialise_byte_buffer(env_data);
    stream.serialise_byte_buffer(ropes);
    stream.serialise_byte_buffer(fish);
    stream.serialise_byte_buffer(volcanoes);
    stream.serialise_byte_buffer(minerals);
    stream.serialise_byte_buffer(oil_spills);
}

void c_server_to_client_event_load_oil_spill_states::serialise(mm_stream& stream)
{
    stream.serialise_byte_buffer(oil_spill_states);
}

void c_server_to_client_event_init_tile::serialise(mm_stream& stream)
{
    // Unlike the tree update, the tile events send x and z as two separate values.
    stream.serialise(cell_x);
    stream.serialise(cell_z);
    stream.serialise_string(path);
    stream.serialise_bool(flag);
}

void c_server_to_client_event_add_tile::serialise(mm_stream& stream)
{
    stream.serialise(cell_x);
    stream.serialise(cell_z);
    stream.serialise_bool(flag);
}

void c_server_to_client_event_remove_tile::serialise(mm_stream& stream)
{
    stream.serialise(cell_x);
    stream.serialise(cell_z);
}

void c_server_to_client_event_update_tile_state::serialise(mm_stream& stream)
{
    stream.serialise(cell_x);
    stream.serialise(cell_z);
    stream.serialise_byte_buffer(state_delta);
}

void server_to_client_object_document::serialise_object_document(mm_stream& stream)
{
    // The id precedes the document, so a receiver knows the object before it reads the bytes.
    stream.serialise(object_id);
    stream.serialise_byte_buffer(document);
}

void c_server_to_client_event_remove_object::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
}

void c_server_to_client_event_set_flare_lit::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise_bool(is_lit);
}

void c_server_to_client_event_set_fire_lit::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise_bool(is_lit);
}

void c_server_to_client_event_set_fire_explode::serialise(mm_stream& stream)
{
    // The id is enough, as the event itself is the command.
    stream.serialise(object_id);
}

void c_server_to_client_event_sync_fire_magnitude::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise(magnitude);
    // The lit flag goes along with the magnitude, so one message updates both.
    stream.serialise_bool(is_lit);
}

void c_server_to_client_event_teleport_dynamic_object::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise(position);
    stream.serialise_bool(flag);
}

void c_server_to_client_event_sync_mineral_deposit::serialise(mm_stream& stream)
{
    stream.serialise(deposit_index);
    stream.serialise(amount);
}

void c_server_to_client_event_sync_tree_velocity::serialise(mm_stream& stream)
{
    stream.serialise(tree_id);
    stream.serialise(angular_velocity);
}
