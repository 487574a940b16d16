#pragma once

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"

// The host's own player in the session's joined peers while it lives, as the host's first
// server tick leaves it: a world woken without the handshake has it marked joined but not
// listed. Taken out again when it was not listed before.
class joined_host_player
{
public:
    joined_host_player(mm_network_api& session_in, c_network_peer& player_in) : session(session_in), player(player_in)
    {
        for (const c_network_peer* peer : session.joined_peers)
            listed = listed || peer == &player;
        if (!listed)
            session.joined_peers.push_back(&player);
    }
    ~joined_host_player()
    {
        if (!listed)
            session.joined_peers.remove_value(&player);
    }
    joined_host_player(const joined_host_player&) = delete;
    joined_host_player& operator=(const joined_host_player&) = delete;

private:
    mm_network_api& session;
    c_network_peer& player;
    bool listed = false;
};
