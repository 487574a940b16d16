/*
 * Feeds hand-made messages straight into peers' incoming queues, runs the host's handshake pass
 * over them and reads the answers back from each peer's outgoing queue. Every test follows the
 * same path: add peers, set their state, queue messages, call process_handshakes or
 * server_network_update, then check answers, peer states and the lists of peers to drop or remove.
 * Peer state and the session's joined_peers list are separate records, so a test that needs a
 * joined peer sets both by hand before the pass.
 */
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_auth.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/join_settings_blob.h"

#include "support/host_flag.h"
#include "support/join_refusal_row.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace
{
// Accounts of this program's peers (test peer id 65).
constexpr uint64_t handshake_account = 0x0110000100006500ull;

// The kind of each message the host queued for `peer`; a refusal as 100 + its reason.
std::vector<uint32_t> answers_to(c_network_peer& peer)
{
    std::vector<uint32_t> kinds;
    for (c_network_message* message : peer.outgoing_batched.messages)
    {
        if (message->kind == c_network_message_server_to_client_fail_handshake::message_kind)
            kinds.push_back(100 + static_cast<c_network_message_server_to_client_fail_handshake*>(message)->reason);
        else
            kinds.push_back(message->kind);
    }
    // Emptying the queue makes each reading one-shot: a second call for the same peer reports only
    // what was queued since. The message pointers from the loop aren't used past this point.
    peer.outgoing_batched.messages.clear();
    return kinds;
}

// A host's session without transport: peers are added and their messages put in their
// received lists by the test, as the transport would.
class join_handshake_table : public ::testing::Test
{
protected:
    c_network_peer* peer(uint16_t id, uint64_t account)
    {
        return session.add_peer(id, account);
    }
    static void request(c_network_peer& from, const char* version, const char* password,
                        const std::string& name = "pilot")
    {
        // Allocated here and never deleted by the test: push_back_owned hands the message over to
        // the peer's queue.
        auto* message = new c_network_message_client_to_server_handshake();
        message->version = mm_string(version);
        message->password = mm_string(password);
        message->player_name = mm_string(name.c_str());
        from.incoming.messages.push_back_owned(message);
    }

    host_flag host{true};
    session_open_flag open{true};
    mm_platform platform;
    c_application_data data;
    // A reference into data, so it has to stay declared after it: members are initialised in
    // declaration order.
    mm_network_api& session = data.network;
    c_application_state_game state;
};
}

TEST_F(join_handshake_table, each_check_refuses_with_its_code_in_order)
{
    // Columns: label, session open, player limit, host password, whitelist in use, number of ban
    // entries, client version, client password, expected answers. A refusal reads as 100 plus its
    // reason, so {102} is reason 2, while {7} is the kind of the accepting answer.
    const join_refusal_row cases[] = {
        {"version", true, 10, "", false, 0, "v1.8.4", "", {102}},
        {"development build", true, 10, "", false, 0, "d-test", "", {7}},
        {"full", true, 1, "", false, 0, "v1.8.5", "", {103}},
        {"closed, third peer", false, 10, "", false, 0, "v1.8.5", "", {104}},
        {"whitelist miss", true, 10, "", true, 0, "v1.8.5", "", {105}},
        {"banned twice", true, 10, "", false, 2, "v1.8.5", "", {106, 106}},
        {"no password", true, 10, "tide", false, 0, "v1.8.5", "", {100}},
        {"wrong password", true, 10, "tide", false, 0, "v1.8.5", "ebb", {101}},
        {"right password", true, 10, "tide", false, 0, "v1.8.5", "tide", {7}},
        // A closed session never asks for the password.
        {"closed, first peers", false, 10, "tide", false, 0, "v1.8.5", "", {7}},
    };
    for (const auto& c : cases)
    {
        // The rows share one session, so peers, lists, open flag, limit and password are all set
        // again; a ban left from an earlier row would refuse the next joiner.
        session.peers.clear();
        session.permissions.whitelist.clear();
        session.permissions.banned.clear();
        network_set_session_is_open(c.open);
        session.player_limit = c.limit;
        session.password = mm_string(c.server_password);
        // Account +99 belongs to none of the peers, which use +0 to +2: the list is in force but
        // the joiner isn't on it.
        if (c.whitelist)
            session.permissions.whitelist.push_back(handshake_account + 99);
        // One entry per ban, all for the joiner's account. With two entries the expected answer is
        // two refusals, {106, 106}.
        for (uint32_t i = 0; i < c.bans; ++i)
            session.permissions.banned.push_back(handshake_account + 2);
        peer(0, handshake_account);
        peer(1, handshake_account + 1);
        // The first two peers of a closed session are the host's own and its first guest.
        c_network_peer& joining = *peer(std::string_view(c.what) == "closed, first peers" ? 1 : 2,
                                        handshake_account + 2);
        request(joining, c.version, c.password);
        state.process_handshakes(platform, data, session);
        EXPECT_EQ(answers_to(joining), c.answers) << c.what;
        // Acceptance is exactly one message of kind 7. A refused peer isn't removed by the pass;
        // it stays in the joining state, and its request is consumed either way.
        const bool accepted = c.answers == std::vector<uint32_t>{7};
        EXPECT_EQ(joining.state, accepted ? network_peer_state_accepted : network_peer_state_joining) << c.what;
        EXPECT_TRUE(joining.incoming.messages.empty()) << c.what;
    }
}

TEST_F(join_handshake_table, a_second_connection_of_an_account_drops_the_first_and_is_refused)
{
    c_network_peer& older = *peer(1, handshake_account);
    older.state = network_peer_state_joined;
    session.joined_peers.push_back(&older);
    c_network_peer& newer = *peer(2, handshake_account);
    request(newer, "v1.8.5", "");
    state.process_handshakes(platform, data, session);
    EXPECT_EQ(answers_to(newer), std::vector<uint32_t>{108});
    // The pass only queues the drop, by peer id: 1 is the older connection. The newer one gets
    // refusal reason 8 and isn't queued.
    ASSERT_EQ(session.peers_to_drop.size(), 1u);
    EXPECT_EQ(session.peers_to_drop.get(0), 1u);
}

TEST_F(join_handshake_table, the_answer_carries_the_peer_the_limit_and_the_hosts_rules)
{
    game_settings& rules = game_settings_get();
    // game_settings_get returns a reference to shared settings, so the edits below reach beyond
    // this test; the copy is written back at the end.
    const game_settings kept = rules;
    rules.game_mode_settings.day_night_length = 45;
    rules.difficulty_settings.sharks = true;
    session.player_limit = 6;
    c_network_peer& joining = *peer(3, handshake_account + 3);
    // A long name with a broken sequence: cut at a whole character, the sequence replaced.
    std::string name = "\xE2\x82\xAC pilot \xC3";
    // The start is 11 bytes (3 + 7 + 1) and each round adds 3, so the name ends at 101 bytes, well
    // past the 64 checked below. The lone \xC3 is then followed by a new lead byte, which makes it
    // invalid UTF-8.
    while (name.size() < 100)
        name += "\xE2\x82\xAC";
    request(joining, "v1.8.5", "", name);
    state.process_handshakes(platform, data, session);

    ASSERT_EQ(joining.outgoing_batched.messages.size(), 1u);
    auto& answer = *static_cast<c_network_message_server_to_client_handshake*>(joining.outgoing_batched.messages.get(0));
    EXPECT_EQ(answer.peer_id, 3u);
    EXPECT_EQ(answer.player_limit, 6u);
    // Decoded into a fresh object, so the values checked come from the message and not from the
    // host's shared settings.
    game_settings read;
    EXPECT_TRUE(join_settings_blob_read(answer.game_settings, read));
    EXPECT_EQ(read.game_mode_settings.day_night_length, 45u);
    EXPECT_TRUE(read.difficulty_settings.sharks);
    EXPECT_LE(joining.name.length, 64u);
    EXPECT_TRUE(joining.name.is_valid_utf8());
    // Seven bytes are the 3-byte first character plus " pil": the valid start of the name comes
    // through unchanged.
    EXPECT_EQ(std::string(joining.name.c_str(), 7), "\xE2\x82\xAC pil");
    rules = kept;
}

TEST_F(join_handshake_table, messages_out_of_turn_change_nothing)
{
    // "Loaded" from a peer that was refused, a second join request from a joined peer and a
    // spawn message from a peer not yet joined.
    network_set_session_is_open(true);
    // Left in the joining state, which is where a refusal leaves a peer.
    c_network_peer& refused = *peer(2, handshake_account + 2);
    refused.incoming.push_client_to_server_set_loaded();
    c_network_peer& joined = *peer(3, handshake_account + 3);
    joined.state = network_peer_state_joined;
    session.joined_peers.push_back(&joined);
    request(joined, "v1.8.5", "");
    c_network_peer& accepted = *peer(4, handshake_account + 4);
    accepted.state = network_peer_state_accepted;
    accepted.incoming.messages.push_back_owned(new c_network_message_client_to_server_request_spawn_vehicle());
    accepted.incoming.messages.push_back_owned(new c_network_message_client_to_server_request());

    state.process_handshakes(platform, data, session);
    EXPECT_EQ(refused.state, network_peer_state_joining);
    EXPECT_EQ(joined.state, network_peer_state_joined);
    EXPECT_TRUE(answers_to(refused).empty());
    EXPECT_TRUE(answers_to(joined).empty());
    EXPECT_TRUE(state.spawn_vehicle_messages.empty());
    EXPECT_TRUE(state.request_messages.empty());
    EXPECT_EQ(session.joined_peers.size(), 1u);
    // Ignored messages are still taken off the queue, so a spawn request sent too early can't take
    // effect once its peer has joined.
    for (c_network_peer* each : session.peers)
        EXPECT_TRUE(each->incoming.messages.empty());

    // A joined peer's requests are set aside for the dispatch, in order; a goodbye queues it
    // for removal.
    joined.incoming.messages.push_back_owned(new c_network_message_client_to_server_request());
    joined.incoming.messages.push_back_owned(new c_network_message_client_to_server_request_spawn_vehicle());
    // The goodbye is last in the same pass, and the two requests ahead of it are still kept, each
    // in the list for its type.
    joined.incoming.messages.push_back_owned(new c_network_message_client_to_server_disconnect());
    state.process_handshakes(platform, data, session);
    EXPECT_EQ(state.request_messages.size(), 1u);
    EXPECT_EQ(state.spawn_vehicle_messages.size(), 1u);
    ASSERT_EQ(session.peers_to_drop.size(), 1u);
    EXPECT_EQ(session.peers_to_drop.get(0), 3u);
}

TEST_F(join_handshake_table, a_refused_ticket_drops_its_peer_once_with_reason_4)
{
    ASSERT_TRUE(steam_api_init());
    c_network_peer& stays = *peer(1, handshake_account + 1);
    c_network_peer& refused = *peer(2, handshake_account + 2);
    for (c_network_peer* each : {&stays, &refused})
    {
        each->state = network_peer_state_joined;
        session.joined_peers.push_back(each);
    }
    // Result 0 leaves its peer alone; the non-zero result 5 marks the other for removal. Both are
    // only posted here and reach the game state when the callbacks run.
    steam_post_validate_auth_ticket_response(handshake_account + 1, 0, handshake_account + 1);
    steam_post_validate_auth_ticket_response(handshake_account + 2, 5, handshake_account + 2);
    steam_api_run_callbacks();
    ASSERT_EQ(state.peers_to_remove.size(), 1u);

    // A fixed clock: no time passes between the two updates, so elapsed time can't be what removes
    // a peer.
    state.clock = [] { return 1000u; };
    state.server_network_update(platform, data, session);
    // Looked up by id, because the `refused` reference must not be used once the update has
    // removed its peer.
    EXPECT_EQ(session.find_peer(2), nullptr);
    ASSERT_NE(session.find_peer(1), nullptr);
    EXPECT_TRUE(state.peers_to_remove.empty());
    // The removal list is empty by now; a second update must not take the remaining peer with it.
    state.server_network_update(platform, data, session);
    EXPECT_NE(session.find_peer(1), nullptr);
    steam_api_shutdown();
}
