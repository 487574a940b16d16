#pragma once

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"

#include <vector>

// Every joined peer's update of one server tick, opened as the host's server update opens
// them (in the peer's batched messages) and closed again, unsent, when it goes. Tests read
// what each peer was sent.
class open_peer_updates
{
public:
    open_peer_updates(mm_network_api& session_in, uint32_t network_tick) : session(session_in)
    {
        for (c_network_peer* peer : session.joined_peers)
        {
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(network_tick, 0);
            opened.push_back(peer);
        }
    }
    ~open_peer_updates()
    {
        for (c_network_peer* peer : opened)
        {
            peer->current_update = nullptr;
            peer->outgoing_batched.messages.clear();
        }
    }
    open_peer_updates(const open_peer_updates&) = delete;
    open_peer_updates& operator=(const open_peer_updates&) = delete;

    // The events of the class the peer was sent this tick, in order.
    template <class event_t>
    static std::vector<const event_t*> sent(const c_network_peer& peer)
    {
        std::vector<const event_t*> found;
        if (peer.current_update == nullptr)
            return found;
        for (const c_server_to_client_event* event : peer.current_update->events.events)
            if (const auto* typed = dynamic_cast<const event_t*>(event))
                found.push_back(typed);
        return found;
    }
    static uint32_t event_count(const c_network_peer& peer)
    {
        return peer.current_update != nullptr ? peer.current_update->events.events.size() : 0;
    }

private:
    mm_network_api& session;
    std::vector<c_network_peer*> opened;
};
