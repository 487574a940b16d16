#pragma once

#include "engine/net/c_network_peer.h"
#include "engine/net/mm_network_api.h"
#include "engine/net/network_messages.h"

// The host's broadcast: this tick's event list of every joined peer, the host's own player
// included. A peer the server tick has not given its update yet is passed over.
template <class function_t>
void for_each_joined_peer_events(mm_network_api& session, function_t&& function)
{
    for (c_network_peer* peer : session.joined_peers)
    {
        if (peer->current_update != nullptr)
            function(peer->current_update->events);
    }
}
