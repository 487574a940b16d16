/*
 * Makes message objects from their kind numbers and moves their fields to or from a stream.
 * network_message_create picks a factory from a table indexed by kind, and the object it returns
 * then serialises itself. One serialise method serves both writing and reading, so the order and
 * the types of the calls in it are the wire format. Fields carry no tags, so both ends must make
 * the same calls in the same order.
 */
#include "engine/net/transport/network_messages.h"

#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/records/transform_record.h"
#include "engine/net/transport/network_message_catalogue.h"

#include <iterator>

namespace
{

void serialise_position(mm_stream& stream, mm_vec3_f64& position)
{
    stream.serialise(position.x);
    stream.serialise(position.y);
    stream.serialise(position.z);
}

template <class message_t>
c_network_message* make()
{
    return new message_t();
}

using factory_t = c_network_message* (*)();

// The index is the kind: entry 8 makes the update, which derives from network_message_of_kind<8>.
// The null entry stands for kind 0, so no offset is needed. Swapping two entries would make the
// wrong class for a kind, and the size check below would not notice.
constexpr factory_t factories[] = {
    nullptr,
    &make<c_network_message_client_to_server_handshake>,
    &make<c_network_message_client_to_server_set_loaded>,
    &make<c_network_message_client_to_server_request>,
    &make<c_network_message_client_to_server_set_controlling_peer>,
    &make<c_network_message_client_to_server_disconnect>,
    &make<c_network_message_server_to_client_fail_handshake>,
    &make<c_network_message_server_to_client_handshake>,
    &make<c_network_message_server_to_client_update>,
    &make<c_network_message_server_to_client_set_network_tick>,
    &make<c_network_message_server_to_client_connected_players>,
    &make<c_network_message_server_to_client_player_disconnected>,
    &make<c_network_message_server_to_client_set_vehicle_data>,
    &make<c_network_message_server_to_client_use_workbench>,
    &make<c_network_message_client_to_server_request_spawn_vehicle>,
};
static_assert(std::size(factories) == network_message_kind_count + 1);

} // namespace

c_network_message* network_message_create(uint32_t kind)
{
    // Kind 0 would call a null pointer and kind 15 would read past the 15 entries, so both give
    // null. For 1 to 14 the caller owns the new object.
    if (kind == 0 || kind >= std::size(factories))
        return nullptr;
    return factories[kind]();
}

void c_network_message_client_to_server_handshake::serialise(mm_stream& stream)
{
    stream.serialise_string(player_name);
    stream.serialise_string(version);
    stream.serialise_string(password);
    stream.serialise_string(identity_ticket);
}

void c_network_message_client_to_server_request::serialise(mm_stream& stream)
{
    stream.serialise(sender_peer_id);
    requests.serialise(stream);
}

void c_network_message_server_to_client_fail_handshake::serialise(mm_stream& stream)
{
    stream.serialise(reason);
    stream.serialise_string(host_version);
}

void c_network_message_server_to_client_handshake::serialise(mm_stream& stream)
{
    stream.serialise(world_seed);
    // A u32 here, while the peer ids of kinds 3, 11, 13 and 14 are u16; the member's type decides
    // which form is used.
    stream.serialise(peer_id);
    stream.serialise(host_value);
    stream.serialise(player_limit);
    stream.serialise_byte_buffer(game_settings);
}

void c_network_message_server_to_client_update::serialise(mm_stream& stream)
{
    // network_fit_update_events measures an update without events to learn the size of this part,
    // so a fixed-size field added here is counted there too.
    stream.serialise(network_tick);
    stream.serialise(elapsed_ms);
    events.serialise(stream);
}

void c_network_message_server_to_client_set_network_tick::serialise(mm_stream& stream)
{
    stream.serialise(network_tick);
    stream.serialise(game_tick_counter);
}

void c_network_message_server_to_client_connected_players::serialise(mm_stream& stream)
{
    serialise_player_entry_list(stream, players);
}

void c_network_message_server_to_client_player_disconnected::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(reason);
}

void c_network_message_server_to_client_set_vehicle_data::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise_bool(first_spawn);
    stream.serialise_bool(player_created);
    stream.serialise_byte_buffer(definition);
    stream.serialise_byte_buffer(state);
}

void c_network_message_server_to_client_use_workbench::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    serialise_position(stream, workbench_position);
    stream.serialise(workbench_id);
    stream.serialise_byte_buffer(vehicle);
}

void c_network_message_client_to_server_request_spawn_vehicle::serialise(mm_stream& stream)
{
    stream_serialise_transform(stream, transform);
    stream.serialise_byte_buffer(vehicle);
    stream.serialise_string(edit_grid_id);
    serialise_position(stream, edit_grid_position);
    serialise_component_count_list(stream, component_counts);
    stream.serialise(requesting_peer_id);
    stream.serialise_string(vehicle_name);
    // Reserved: always sent as 0, and what arrives there is not kept.
    for (int i = 0; i < 4; ++i)
    {
        // Declared inside the loop so that each pass writes a fresh 0. A reader must still take
        // these 16 bytes, or whatever follows the message would be read from the wrong place.
        uint32_t reserved = 0;
        stream.serialise(reserved);
    }
}
