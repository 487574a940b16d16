#pragma once

#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/templates/mm_queue.h"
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

// Takes the one event just appended at the end of the player's update as the calling addon's
// last under its kind and `key`: the event the addon sent that player under them before, in
// this update, is taken out, so the player keeps only the last, at the place of the last.
// For events that carry a state the player's copy takes whole. A new key past the addon's
// room for the player goes under the budget as other events do.
void script_api_merge_event(lua_State* state, const c_network_peer& peer, c_server_to_client_event_list& list,
                            uint64_t key);

// Lets `make` (events) append one state event to the update of every connected player (the
// host's own included unless `remote_only`), merged by `key` (script_api_merge_event).
template <class make_t>
void script_api_deliver_merged(lua_State* state, bool remote_only, uint64_t key, make_t&& make)
{
    mm_network_api* session = script_api_session(state);
    if (session == nullptr)
        return;
    const auto merge_one = [&](c_network_peer& peer, c_server_to_client_event_list& list) {
        const uint32_t before = list.events.size();
        make(list);
        if (list.events.size() == before + 1)
            script_api_merge_event(state, peer, list, key);
    };
    scene_for_each_peer_events(&session->peers, remote_only, merge_one);
}

// Whether the events appended from each listed player's first index on fit what the calling
// addon may still send each of them in this tick: when all do they are counted; otherwise every
// player's are taken out again and counted as dropped, so that the players stay alike.
struct script_api_appended
{
    c_network_peer* peer = nullptr;
    c_server_to_client_event_list* list = nullptr;
    uint32_t first = 0;
};
bool script_api_admit_alike(lua_State* state, mm_queue<script_api_appended>& appended);

// Lets `make` (events) append what a call creates in every connected player's world, the
// host's own included: every player gets it or none does, within the calling addon's budget
// for each. Whether they got it.
template <class make_t>
bool script_api_deliver_alike(lua_State* state, make_t&& make)
{
    mm_network_api* session = script_api_session(state);
    if (session == nullptr)
        return true;
    mm_queue<script_api_appended> appended;
    scene_for_each_peer_events(&session->peers, false, [&](c_network_peer& peer, c_server_to_client_event_list& list) {
        appended.push_back({&peer, &list, list.events.size()});
        make(list);
    });
    return script_api_admit_alike(state, appended);
}
