#include "engine/net/mm_network_api.h"
#include "engine/net/network_messages.h"
#include "engine/net/server_to_client_events_map.h"
#include "engine/platform/mm_steam_api.h"
#include "game/vehicle/definitions/component_definition_library.h"

#include "support/net_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr uint64_t host_id = 310;
constexpr uint64_t client_id = 411;

// A hosting process playing through its loopback record and a client joined over the
// loopback network, each session with its network thread; the test runs both sessions'
// ticks and the platform's callbacks on its own thread.
struct research_session : ::testing::Test
{
    test_p2p_users users;
    mm_network_api host_api{&users.add(host_id)};
    mm_network_api client_api{&users.add(client_id)};
    component_definition_library library;

    research_session()
    {
        steam_api_init();
        steam_api_run_callbacks();
        host_api.start_network();
        client_api.start_network();
        // Technology 10 at depth 0 with the block "radar" (72000 ticks).
        library.root.state = research_state_researched;
        library.root.add_technology(library.nodes, 10, mm_string("T"), mm_string("i"), -1)
            ->add_component(library.nodes, mm_string("radar"));
        library.link_research_nodes();
    }
    ~research_session() override
    {
        client_api.disconnect();
        host_api.disconnect();
        client_api.shutdown();
        host_api.shutdown();
        steam_api_shutdown();
    }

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

    c_network_peer* remote_peer()
    {
        for (c_network_peer* peer : host_api.peers)
        {
            if (!peer->is_local)
                return peer;
        }
        return nullptr;
    }

    static std::vector<uint32_t> kinds_of(const c_network_message_server_to_client_update* update)
    {
        std::vector<uint32_t> kinds;
        if (update != nullptr)
            for (const c_server_to_client_event* event : update->events.events)
                kinds.push_back(event->kind);
        return kinds;
    }

    // The research events of the last update the peer received.
    static std::vector<uint32_t> received_kinds(c_network_peer* peer)
    {
        if (peer == nullptr)
            return {};
        for (uint32_t i = peer->incoming.messages.size(); i-- > 0;)
        {
            if (auto* update = dynamic_cast<c_network_message_server_to_client_update*>(peer->incoming.messages.get(i)))
                return kinds_of(update);
        }
        return {};
    }
};

TEST_F(research_session, a_completed_research_reaches_the_host_player_and_the_client)
{
    host_api.start_server();
    host_api.start_local();
    client_api.connect_to_server(host_id);
    ASSERT_TRUE(run_until([&] {
        c_network_peer* peer = remote_peer();
        return peer != nullptr && !peer->incoming.messages.empty();
    }));

    // The handshake's outcome and the server tick, as the session leaves them: both peers
    // joined, each with this tick's update.
    c_network_peer* loopback = host_api.peers.get(0);
    c_network_peer* client = remote_peer();
    for (c_network_peer* peer : {loopback, client})
    {
        peer->state = network_peer_state_joined;
        host_api.joined_peers.push_back(peer);
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(1, 0);
    }

    auto* entry = new research_progress();
    entry->kind = 1;
    entry->component_name = mm_string("radar");
    entry->ticks = 71990;
    library.active_research.push_back_owned(entry);

    library.update_research(host_api, 10);
    ASSERT_EQ(library.active_research.size(), 1u);
    EXPECT_EQ(entry->ticks, 72000u);
    EXPECT_TRUE(kinds_of(loopback->current_update).empty());
    EXPECT_TRUE(kinds_of(client->current_update).empty());

    library.update_research(host_api, 11);
    EXPECT_TRUE(library.active_research.empty());
    const std::vector<uint32_t> expected = {123, 124};
    EXPECT_EQ(kinds_of(loopback->current_update), expected);
    EXPECT_EQ(kinds_of(client->current_update), expected);

    // Sent: the host's own player gets its update back through the loopback, the client
    // over the network.
    host_api.flush_peers();
    EXPECT_EQ(received_kinds(host_api.local_peer), expected);
    ASSERT_TRUE(run_until([&] { return !received_kinds(client_api.local_peer).empty(); }));
    EXPECT_EQ(received_kinds(client_api.local_peer), expected);
}

} // namespace
