/*
 * Runs a hosting and a joining network api against each other over test users, with the real
 * packet path between them. The fixture's ticks stand in for the game loop: the host handles its
 * events, the client updates, and then the client's queued messages are flushed. Tests queue
 * messages in a peer's `outgoing_batched`, flush, and look for them in `incoming` on the other
 * side. Arrival over the network takes an unknown number of ticks, so those checks poll, while the
 * host's loopback is checked right after the flush.
 */
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_steam_api.h"

#include "support/kept_log.h"
#include "support/net_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{

constexpr uint64_t session_host_id = 300;
constexpr uint64_t session_client_id = 401;

std::atomic<uint32_t> handshake_clock_calls{0};
// Time stands still on this clock. What matters is the call count, which shows whether building
// the handshake went into its timed wait.
uint32_t set_clock()
{
    ++handshake_clock_calls;
    return 1000;
}

// A hosting process and a joining one, each with its network thread; the test runs both
// sessions' ticks and the platform's callbacks on its own thread, as the menus do.
struct host_and_client : ::testing::Test
{
    // Declared before the two apis, which hold pointers obtained from it. Members are destroyed in
    // reverse order, so the users outlive both apis.
    test_p2p_users users;
    mm_network_api host_api{&users.add(session_host_id)};
    mm_network_api client_api{&users.add(session_client_id)};

    host_and_client()
    {
        steam_api_init();
        steam_api_run_callbacks(); // this thread runs the callbacks
        host_api.start_network();
        client_api.start_network();
        client_api.handshake_clock = &set_clock;
        // The counter is shared by the tests of this file, so it starts again from zero for each
        // fixture.
        handshake_clock_calls = 0;
    }
    ~host_and_client() override
    {
        // Both sessions end before the network threads are shut down, and the platform goes last
        // because the apis use it. A test may have disconnected the client already, so disconnect
        // has to accept a second call.
        client_api.disconnect();
        host_api.disconnect();
        client_api.shutdown();
        host_api.shutdown();
        steam_api_shutdown();
    }

    void host_tick()
    {
        // `host` is tested again before each pop, because handling an event may change the
        // session. Closed connections are collected once the queued events have been handled.
        mm_network_host_event* event = nullptr;
        while (host_api.host && host_api.host.pop_event(event))
            host_api.handle_server_event(*event);
        delete event;
        host_api.collect_closed();
    }
    void client_tick()
    {
        // Flushing after the update lets messages queued by the update leave in the same tick.
        client_api.update_client();
        client_api.flush_local_peer();
    }
    // Ticks both until `done` holds.
    template <class Done>
    bool run_until(Done done)
    {
        return test_wait_for(users, [&] {
            host_tick();
            client_tick();
            return done();
        });
    }
    // Null until a remote client has a record, which is why last_incoming accepts a null peer:
    // polling can start before the connection exists.
    c_network_peer* remote_peer()
    {
        for (c_network_peer* peer : host_api.peers)
        {
            if (!peer->is_local)
                return peer;
        }
        return nullptr;
    }
    // Looks at the newest message alone. An older message of the wanted type is not found once
    // another type has arrived behind it.
    template <class message_t>
    message_t* last_incoming(c_network_peer* peer)
    {
        if (peer == nullptr || peer->incoming.messages.empty())
            return nullptr;
        return dynamic_cast<message_t*>(peer->incoming.messages.get(peer->incoming.messages.size() - 1));
    }
};

TEST_F(host_and_client, the_host_plays_through_its_loopback_record)
{
    host_api.start_server();
    host_api.start_local();
    ASSERT_EQ(host_api.peers.size(), 1u);
    c_network_peer* loopback = host_api.peers.get(0);
    EXPECT_EQ(loopback->peer_id, 0u);
    EXPECT_STREQ(loopback->name.c_str(), "unnamed client");
    EXPECT_TRUE(loopback->is_local);
    EXPECT_EQ(loopback->state, uint32_t(network_peer_state_joined));
    EXPECT_EQ(host_api.local_player, loopback);
    auto* handshake = last_incoming<c_network_message_client_to_server_handshake>(loopback);
    ASSERT_NE(handshake, nullptr);
    EXPECT_TRUE(handshake->identity_ticket.empty());
    ASSERT_NE(host_api.local_peer, nullptr);
    EXPECT_STREQ(host_api.local_peer->name.c_str(), "host");
    EXPECT_EQ(host_api.connection_state, uint32_t(network_connection_running));
    EXPECT_TRUE(host_api.permissions.is_admin(session_host_id));

    // The host's player has two ends: `local_peer`, where the player's side queues and receives,
    // and the loopback record in `peers`, which the server side uses. A flush on one end moves its
    // messages into the other's `incoming`.
    host_api.local_peer->outgoing_batched.push_client_to_server_request(0);
    host_api.flush_local_peer();
    EXPECT_NE(last_incoming<c_network_message_client_to_server_request>(loopback), nullptr);
    EXPECT_EQ(host_api.bytes_sent, 0u) << "no packet";

    // The host's update for its own player comes back the same way.
    loopback->outgoing_batched.push_server_to_client_update(1, 0);
    host_api.flush_peers();
    EXPECT_NE(last_incoming<c_network_message_server_to_client_update>(host_api.local_peer), nullptr);
}

TEST_F(host_and_client, a_client_joins_speaks_only_for_itself_and_says_goodbye)
{
    host_api.start_server();
    host_api.start_local();
    client_api.password = mm_string("pw");
    client_api.connect_to_server(session_host_id);
    EXPECT_EQ(client_api.connection_state, uint32_t(network_connection_connecting));

    ASSERT_TRUE(run_until([&] { return last_incoming<c_network_message_client_to_server_handshake>(remote_peer()); }));
    EXPECT_EQ(client_api.connection_state, uint32_t(network_connection_handshake_sent));
    EXPECT_EQ(handshake_clock_calls.load(), 0u) << "built on the callbacks' thread: no wait";
    c_network_peer* peer = remote_peer();
    auto* handshake = last_incoming<c_network_message_client_to_server_handshake>(peer);
    EXPECT_STREQ(handshake->password.c_str(), "pw");
    EXPECT_EQ(handshake->identity_ticket.length, 40u);
    EXPECT_EQ(peer->steam_id, session_client_id);
    EXPECT_EQ(peer->state, uint32_t(network_peer_state_joining));
    EXPECT_GT(peer->bytes_received, 0u);

    // The client counts as running once a network tick message arrives, so sending one completes
    // the join without the rest of the host's game logic.
    peer->outgoing_batched.messages.push_back_owned(new c_network_message_server_to_client_set_network_tick());
    host_api.flush_peers();
    ASSERT_TRUE(run_until([&] { return client_api.connection_state == network_connection_running; }));
    EXPECT_NE(last_incoming<c_network_message_server_to_client_set_network_tick>(client_api.local_peer), nullptr);

    // A request claiming to come from the host's own player.
    client_api.local_peer->outgoing_batched.push_client_to_server_request(0);
    ASSERT_TRUE(run_until([&] { return last_incoming<c_network_message_client_to_server_request>(peer); }));
    // The message was built with sender 0, but the host stores the id of the connection it came
    // from. A client therefore cannot act under the host's id.
    EXPECT_EQ(last_incoming<c_network_message_client_to_server_request>(peer)->sender_peer_id, peer->peer_id);
    EXPECT_NE(peer->peer_id, 0u);

    // The goodbye is one packet of one kind-5 message: a count and a kind.
    const uint32_t sent_before = client_api.bytes_sent;
    client_api.disconnect();
    EXPECT_EQ(client_api.bytes_sent - sent_before, 8u);
    EXPECT_EQ(client_api.local_peer, nullptr);
    EXPECT_FALSE(client_api.client);
}

TEST_F(host_and_client, an_update_past_ten_mebibytes_reaches_the_client_without_its_last_events)
{
    test_kept_log log;
    host_api.start_server();
    client_api.connect_to_server(session_host_id);
    ASSERT_TRUE(run_until([&] { return last_incoming<c_network_message_client_to_server_handshake>(remote_peer()); }));
    c_network_peer* peer = remote_peer();

    // Chat entries of 8009 bytes: 1309 fit a packet beside the update's own 20 bytes.
    constexpr uint32_t fitting = 1309;
    // An entry takes 4 + 2 + 8000 + 2 + 1 = 8009 bytes. With the 20 bytes around them, 1309
    // entries make 10483801 bytes, under the limit of 10485760; one more would make 10491810. Of
    // the 1400 pushed, 91 are dropped.
    auto* update = peer->outgoing_batched.push_server_to_client_update(3, 0);
    const mm_string text(std::string(8000, 'x').c_str());
    for (uint32_t i = 0; i < fitting + 91; ++i)
        update->events.push_chat_message(text, mm_string("h"));
    host_api.flush_peers();
    EXPECT_EQ(log.lines, std::vector<std::string>{"network: the update for peer " + std::to_string(peer->peer_id) +
                                                  " exceeds 10 MiB: its last 91 events are dropped"});
    EXPECT_EQ(peer->last_packet_sent, 20u + fitting * 8009u);

    ASSERT_TRUE(run_until(
        [&] { return last_incoming<c_network_message_server_to_client_update>(client_api.local_peer) != nullptr; }));
    auto* received = last_incoming<c_network_message_server_to_client_update>(client_api.local_peer);
    EXPECT_EQ(received->network_tick, 3u);
    EXPECT_EQ(received->events.events.size(), fitting);
}

} // namespace
