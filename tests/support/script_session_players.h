#pragma once

#include "support/addon_script_host.h"

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "game/script/c_script_operators.h"
#include "game/services/c_application_data.h"
#include "game/world/scene/c_scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Addon scripts of a hosted session with three players: the host's own (peer 0) and two
// remote players (peers 31 and 33), each joined with an update open as in a server tick.
// The remote players are records on the host: what a script sends them is what their
// updates hold. Scripts run with the real operators over a bare world.
template <class operators_t = c_script_operators>
class test_script_session_players
{
public:
    static constexpr uint16_t first_client = 31;
    static constexpr uint16_t second_client = 33;
    static constexpr uint64_t host_steam_id = 0x0110000100003100ull;

    c_application_data application;
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    operators_t operators;
    std::vector<c_network_peer*> players;

    test_script_session_players()
    {
        operators.scene = scene.get();
        operators.network = &application.network;
        add_player(0, host_steam_id)->is_local = true;
        add_player(first_client, host_steam_id + 1);
        add_player(second_client, host_steam_id + 2);
        open_updates();
    }

    c_network_peer* add_player(uint16_t peer_id, uint64_t steam_id)
    {
        c_network_peer* peer = application.network.add_peer(peer_id, steam_id);
        peer->state = network_peer_state_joined;
        application.network.joined_peers.push_back(peer);
        players.push_back(peer);
        return peer;
    }

    // Fresh updates for every player, as the next server tick opens them.
    void open_updates()
    {
        ++tick;
        for (c_network_peer* peer : players)
        {
            peer->outgoing_batched.messages.clear();
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick, 0);
        }
    }

    // A script of this session with `source` run; its error log tells how that went.
    std::unique_ptr<c_playlist_lua_script> start(const std::string& source)
    {
        auto script = test_addon_script("");
        script->api_context.application_data = &application;
        script->api_context.operators = &operators;
        script->run(mm_string(source.c_str()));
        return script;
    }

    // This tick's events of the player with the peer id.
    mm_queue_owned<c_server_to_client_event>& events_of(uint16_t peer_id)
    {
        return application.network.find_peer(peer_id)->current_update->events.events;
    }

    uint32_t tick = 0;
};

// The events of a list that are of one kind, in order.
template <class event_t>
std::vector<event_t*> test_events_of_kind(mm_queue_owned<c_server_to_client_event>& events)
{
    std::vector<event_t*> found;
    for (c_server_to_client_event* event : events)
        if (auto* typed = dynamic_cast<event_t*>(event))
            found.push_back(typed);
    return found;
}
