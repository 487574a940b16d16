#pragma once

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_steam_api.h"
#include "game/services/c_application_data.h"
#include "support/net_session.h"

#include <cstdint>

// A hosting process playing through its loopback record and one client joined over the
// loopback network, each session with its network thread; the test runs both sessions'
// ticks and the platform's callbacks on its own thread.
class test_loopback_game_session
{
public:
    const uint64_t host_id;
    test_p2p_users users;
    // The host's network layer is its application's, as in the game: the scripts reach the
    // players through the application data.
    c_application_data host_application;
    mm_network_api& host_api = host_application.network;
    mm_network_api client_api;
    // Set by `join`: the host's own player and the client's peer on the host.
    c_network_peer* loopback = nullptr;
    c_network_peer* remote = nullptr;

    test_loopback_game_session(uint64_t host, uint64_t client)
        : host_id(host), client_api(&users.add(client))
    {
        host_api.set_p2p(&users.add(host));
        steam_api_init();
        steam_api_run_callbacks();
        host_api.start_network();
        client_api.start_network();
    }
    ~test_loopback_game_session()
    {
        client_api.disconnect();
        host_api.disconnect();
        client_api.shutdown();
        host_api.shutdown();
        steam_api_shutdown();
    }
    test_loopback_game_session(const test_loopback_game_session&) = delete;
    test_loopback_game_session& operator=(const test_loopback_game_session&) = delete;

    // Runs both sessions until `done` holds; false when it did not in time.
    template <class Done>
    bool run_until(Done done)
    {
        return test_wait_for(users, [&] {
            mm_network_host_event* event = nullptr;
            while (host_api.host && host_api.host.pop_event(event))
            {
                host_api.handle_server_event(*event);
                delete event;
                event = nullptr;
            }
            host_api.collect_closed();
            client_api.update_client();
            client_api.flush_local_peer();
            return done();
        });
    }

    // Hosts, connects the client and marks both players joined, as the handshake leaves
    // them; false when the client never reached the host.
    bool join()
    {
        host_api.start_server();
        host_api.start_local();
        client_api.connect_to_server(host_id);
        if (!run_until([&] {
                for (c_network_peer* peer : host_api.peers)
                    if (!peer->is_local && !peer->incoming.messages.empty())
                        remote = peer;
                return remote != nullptr;
            }))
            return false;
        loopback = host_api.peers.get(0);
        for (c_network_peer* peer : {loopback, remote})
        {
            peer->state = network_peer_state_joined;
            host_api.joined_peers.push_back(peer);
        }
        return true;
    }
};
