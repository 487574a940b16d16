#pragma once

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"

#include <vector>

// A host's session with two joined players whose updates of this tick are open: the host's
// own player and one remote player. Tests read what each was sent.
struct listening_peers
{
    mm_network_api session;
    c_network_peer local;
    c_network_peer remote;
    c_network_message_server_to_client_update local_update;
    c_network_message_server_to_client_update remote_update;

    listening_peers()
    {
        local.peer_id = 1;
        local.is_local = true;
        remote.peer_id = 2;
        for (c_network_peer* peer : {&local, &remote})
        {
            peer->state = network_peer_state_joined;
            session.joined_peers.push_back(peer);
        }
        local.current_update = &local_update;
        remote.current_update = &remote_update;
    }

    ~listening_peers()
    {
        local.current_update = nullptr;
        remote.current_update = nullptr;
        session.joined_peers.clear();
    }

    listening_peers(const listening_peers&) = delete;
    listening_peers& operator=(const listening_peers&) = delete;

    void clear()
    {
        local_update.events.events.clear();
        remote_update.events.events.clear();
    }

    // The events of the type the player was sent, in order.
    template <class event_t>
    static std::vector<const event_t*> sent(const c_network_message_server_to_client_update& update)
    {
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : update.events.events)
            if (const auto* typed = dynamic_cast<const event_t*>(event))
                found.push_back(typed);
        return found;
    }
};
