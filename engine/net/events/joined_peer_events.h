#pragma once

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"

// The host tells the joined peers through their updates of this server tick:
// `function` (peer, event list) runs for every joined peer with an update open, the host's
// own player included unless `remote_only`. A peer the server tick has not given its update
// yet is passed over.
template <class function_t>
void for_each_joined_peer_update(mm_network_api& session, bool remote_only, function_t&& function)
{
    for (c_network_peer* peer : session.joined_peers)
    {
        if (peer == nullptr || (remote_only && peer->is_local) || peer->current_update == nullptr)
            continue;
        function(*peer, peer->current_update->events);
    }
}

// The host's broadcast: this tick's event list of every joined peer, the host's own player
// included.
template <class function_t>
void for_each_joined_peer_events(mm_network_api& session, function_t&& function)
{
    for_each_joined_peer_update(session, false,
                                [&](c_network_peer&, c_server_to_client_event_list& events) { function(events); });
}
