#pragma once

#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/world/replication/scene_replication_peers.h"

#include <lua.hpp>

#include <cstdint>

class c_application_data;
class mm_network_api;

// How the scripts reach the players: the session of the context's application data, and
// players addressed by a 16-bit peer id, 0xFFFF addressing every connected player.

constexpr uint16_t script_api_every_peer = 0xFFFF;

c_application_data* script_api_application(lua_State* state);
// Null without application data.
mm_network_api* script_api_session(lua_State* state);
// An integer argument cut to its low 16 bits.
uint16_t script_api_read_peer_id(lua_State* state, int index);

// Lets `make` (peer, events) append a new event (one per player) to the update of every connected
// player the peer id addresses: the players the server tick opened an update for.
template <class make_t>
void script_api_deliver(mm_network_api* session, uint16_t peer_id, make_t&& make)
{
    if (session == nullptr)
        return;
    scene_for_each_peer_events(&session->peers, false, [&](c_network_peer& peer, c_server_to_client_event_list& list) {
        if (peer_id == script_api_every_peer || peer.peer_id == peer_id)
            make(peer, list);
    });
}
