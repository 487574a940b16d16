#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/game/c_application_state_game.h"

#include "support/host_flag.h"
#include "support/join_refusal_row.h"
#include "support/net_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Accounts of this program's host and clients (test peer id 127).
constexpr uint64_t refusal_host_account = 0x0110000100012700ull;
constexpr uint64_t refusal_client_account = 0x0110000100012701ull;

uint32_t refusal_now = 0;
uint32_t refusal_clock()
{
    return refusal_now;
}

// What a client read from the host: each refusal as 100 + its reason, an answer as its kind.
std::vector<uint32_t> answers_in(mm_queue_owned<c_network_message>& received)
{
    std::vector<uint32_t> kinds;
    for (c_network_message* message : received)
    {
        if (message->kind == c_network_message_server_to_client_fail_handshake::message_kind)
            kinds.push_back(100 + static_cast<c_network_message_server_to_client_fail_handshake*>(message)->reason);
        else if (message->kind == c_network_message_server_to_client_handshake::message_kind)
            kinds.push_back(message->kind);
    }
    return kinds;
}

// A host whose server update answers join requests (no world: nobody is welcomed) and the
// clients of the test, each on its own network layer over the loopback transport.
class join_refusals_loopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(steam_api_init());
        // This thread runs the callbacks: a client's ticket is made without a wait.
        steam_api_run_callbacks();
        host_api.set_p2p(&users.add(refusal_host_account));
        host_api.start_network();
        host_api.start_server();
        state.clock = refusal_clock;
    }
    void TearDown() override
    {
        for (auto& client : clients)
        {
            client->disconnect();
            client->shutdown();
        }
        host_api.disconnect();
        host_api.shutdown();
        steam_api_shutdown();
    }

    // A client of the account, connected; its join request (built by its own layer) is
    // changed by `edit` before it is sent.
    template <class Edit>
    mm_network_api& connect(uint64_t account, const char* password, Edit edit)
    {
        clients.push_back(std::make_unique<mm_network_api>(&users.add(account)));
        mm_network_api& client = *clients.back();
        client.password = mm_string(password);
        client.start_network();
        client.connect_to_server(refusal_host_account);
        EXPECT_TRUE(test_wait_for(users, [&] {
            client.update_client();
            return client.local_peer != nullptr;
        }));
        for (c_network_message* message : client.local_peer->outgoing_batched.messages)
            if (message->kind == c_network_message_client_to_server_handshake::message_kind)
                edit(*static_cast<c_network_message_client_to_server_handshake*>(message));
        client.flush_local_peer();
        return client;
    }
    mm_network_api& connect(uint64_t account, const char* password)
    {
        return connect(account, password, [](c_network_message_client_to_server_handshake&) {});
    }

    // Server updates until the client has read at least `count` answers; what it read.
    std::vector<uint32_t> answers_of(mm_network_api& client, size_t count = 1)
    {
        std::vector<uint32_t> answers;
        test_wait_for(users, [&] {
            refusal_now += 16;
            state.server_network_update(platform, data, host_api);
            client.update_client();
            answers = answers_in(client.local_peer->incoming.messages);
            return answers.size() >= count;
        });
        // A second packet of a double refusal would have come with the first.
        return answers;
    }

    // The host's record of the client's connection, or null.
    c_network_peer* host_record_of(uint64_t account)
    {
        for (c_network_peer* peer : host_api.peers)
            if (peer->steam_id == account)
                return peer;
        return nullptr;
    }

    // Hangs the client up and waits until the host has dropped its record.
    void hang_up(mm_network_api& client, uint64_t account)
    {
        client.disconnect();
        EXPECT_TRUE(test_wait_for(users, [&] {
            refusal_now += 16;
            state.server_network_update(platform, data, host_api);
            return host_record_of(account) == nullptr;
        }));
        // Leaving clears the process's session flags, which the host's checks read.
        network_set_is_server(true);
    }

    host_flag host{true};
    session_open_flag open{true};
    test_p2p_users users;
    mm_platform platform;
    c_application_data data;
    mm_network_api& host_api = data.network;
    c_application_state_game state;
    std::vector<std::unique_ptr<mm_network_api>> clients;
};
}

TEST_F(join_refusals_loopback, a_client_reads_each_refusal_the_host_sends_in_its_order)
{
    const join_refusal_row rows[] = {
        {"older version", true, 10, "", false, 0, "v1.8.4", "", {102}},
        {"development build", true, 10, "", false, 0, "d-test", "", {7}},
        {"full", true, 0, "", false, 0, nullptr, "", {103}},
        // Every connection of this table has an id above 1: none is among a closed session's
        // first two.
        {"closed", false, 10, "", false, 0, nullptr, "", {104}},
        {"whitelist miss", true, 10, "", true, 0, nullptr, "", {105}},
        {"banned twice", true, 10, "", false, 2, nullptr, "", {106, 106}},
        {"no password", true, 10, "tide", false, 0, nullptr, "", {100}},
        {"wrong password", true, 10, "tide", false, 0, nullptr, "ebb", {101}},
        {"right password", true, 10, "tide", false, 0, nullptr, "tide", {7}},
    };
    // One connection first, so that every row's id is above 1.
    hang_up(connect(refusal_client_account, ""), refusal_client_account);
    uint64_t account = refusal_client_account;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        ++account;
        network_set_session_is_open(row.open);
        host_api.player_limit = row.limit;
        host_api.password = mm_string(row.server_password);
        host_api.permissions.whitelist.clear();
        host_api.permissions.banned.clear();
        if (row.whitelist)
            host_api.permissions.whitelist.push_back(refusal_host_account + 99);
        for (uint32_t i = 0; i < row.bans; ++i)
            host_api.permissions.banned.push_back(account);

        mm_network_api& client = connect(account, row.password, [&](c_network_message_client_to_server_handshake& request) {
            if (row.version != nullptr)
                request.version = mm_string(row.version);
        });
        EXPECT_EQ(answers_of(client, row.answers.size()), row.answers);
        c_network_peer* record = host_record_of(account);
        ASSERT_NE(record, nullptr);
        EXPECT_GT(record->peer_id, 1u);
        EXPECT_EQ(record->state, row.answers == std::vector<uint32_t>{7} ? network_peer_state_accepted
                                                                         : network_peer_state_joining);
        hang_up(client, account);
    }
}

TEST_F(join_refusals_loopback, a_second_connection_of_an_account_is_refused_and_the_first_dropped)
{
    mm_network_api& first = connect(refusal_client_account, "");
    EXPECT_EQ(answers_of(first), std::vector<uint32_t>{7});
    // Joined, as the welcome would leave it. One test user cannot connect twice: the host's
    // record takes the account of the second connection instead.
    c_network_peer* older = host_record_of(refusal_client_account);
    ASSERT_NE(older, nullptr);
    older->state = network_peer_state_joined;
    host_api.joined_peers.push_back(older);
    older->steam_id = refusal_client_account + 1;
    const uint16_t older_id = older->peer_id;

    mm_network_api& second = connect(refusal_client_account + 1, "");
    EXPECT_EQ(answers_of(second), std::vector<uint32_t>{108});
    EXPECT_EQ(host_api.find_peer(older_id), nullptr);
    ASSERT_NE(host_record_of(refusal_client_account + 1), nullptr);
    EXPECT_EQ(host_record_of(refusal_client_account + 1)->state, network_peer_state_joining);
    // The older connection is closed: its client sees the host go.
    EXPECT_TRUE(test_wait_for(users, [&] {
        first.update_client();
        return first.connection_state == network_connection_failed;
    }));
}
