#pragma once

#include "engine/net/c_network_message_container.h"
#include "engine/net/c_network_player.h"

#include <cstdint>

enum e_network_peer_state : uint32_t
{
    network_peer_state_joining = 0,
    network_peer_state_accepted = 1,
    network_peer_state_joined = 2,
};

// One transport peer: on the host one per connection plus the loopback record of the
// host's own player; on either side the local peer of this process's own player.
class c_network_peer : public c_network_player
{
public:
    // Read from this peer (host), or from the host (a client's local peer).
    c_network_message_container incoming;
    // Sent as one packet per flush, on data channel 0.
    c_network_message_container outgoing_batched;
    // Sent one message per packet, on data channel 1 (the large kinds 12 to 14).
    c_network_message_container outgoing_single;
    // This server tick's update, inside outgoing_batched; null outside a tick.
    c_network_message_server_to_client_update* current_update = nullptr;
    uint32_t state = network_peer_state_joining;
    uint32_t bytes_received = 0;
    uint32_t last_packet_received = 0;
    uint32_t bytes_sent = 0;
    uint32_t last_packet_sent = 0;
    uint32_t round_trip_ms = 0;
    uint64_t steam_id = 0;
    bool is_local_peer = false;
};
