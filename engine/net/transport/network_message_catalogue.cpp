/*
 * Maps a message kind to its logger name by using the kind as an index into a fixed table.
 */
#include "engine/net/transport/network_message_catalogue.h"

#include <iterator>

namespace
{

// The position is the kind number, so inserting or reordering names would shift the kinds after
// them.
constexpr const char* names[] = {
    "none",
    "client_to_server_handshake",
    "client_to_server_set_loaded",
    "client_to_server_request",
    "client_to_server_set_controlling_peer",
    "client_to_server_disconnect",
    "server_to_client_fail_handshake",
    "server_to_client_handshake",
    "server_to_client_update",
    "server_to_client_set_network_tick",
    "server_to_client_connected_players",
    "server_to_client_player_disconnected",
    "server_to_client_set_vehicle_data",
    "server_to_client_use_workbench",
    "client_to_server_request_spawn_vehicle",
};
// The extra entry is "none" at index 0: 15 names for 14 kinds.
static_assert(std::size(names) == network_message_kind_count + 1);

} // namespace

const char* network_message_logger_name(uint32_t kind)
{
    return kind < std::size(names) ? names[kind] : "";
}
