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

// Keeps the events `make` appended to a player's update from `first` on when they fit what
// the calling addon may still send that player in this tick; otherwise takes them out again
// and counts them as the addon's dropped events.
void script_api_admit_events(lua_State* state, const c_network_peer& peer, c_server_to_client_event_list& list,
                             uint32_t first);

// Lets `make` (peer, events) append new events (one set per player) to the update of every
// connected player the peer id addresses: the players the server tick opened an update
// for. Each call's events for a player go in whole or not at all, within the calling addon's
// budget for that player in this tick.
template <class make_t>
void script_api_deliver(lua_State* state, uint16_t peer_id, make_t&& make)
{
    mm_network_api* session = script_api_session(state);
    if (session == nullptr)
        return;
    scene_for_each_peer_events(&session->peers, false, [&](c_network_peer& peer, c_server_to_client_event_list& list) {
        if (peer_id != script_api_every_peer && peer.peer_id != peer_id)
            return;
        const uint32_t first = list.events.size();
        make(peer, list);
        script_api_admit_events(state, peer, list, first);
    });
}
