/*
 * Drives the session's bookkeeping by direct calls, with no connection behind it. The helper
 * struct adds peers in the state that a finished handshake would leave, so drops, removals and
 * admin operations can be tested on their own. What other players are told is read from the
 * messages waiting in their `outgoing_batched`, mostly as events in the current update. Separate
 * tests cover a fresh api and the texts shown when a connection closes.
 */
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/mm_network_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A host's session without a transport: peers as its handshake processing leaves them,
// each joined one with this tick's update.
struct host_session
{
    mm_network_api api;

    // A joined peer starts with one queued message, its update, and `current_update` points at
    // that same message. Message counts in the tests include it. With `joined` false, the peer is
    // in `peers` but not in `joined_peers` and gets no update.
    c_network_peer* join(uint16_t id, uint64_t steam_id, const char* name, bool joined = true)
    {
        c_network_peer* peer = api.add_peer(id, steam_id);
        peer->name = mm_string(name);
        if (joined)
        {
            peer->state = network_peer_state_joined;
            api.joined_peers.push_back(peer);
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(1, 0);
        }
        return peer;
    }

    // "sender: text" of every chat event, and "peer admin authorised" of every rights event,
    // in the peer's update.
    static std::vector<std::string> notices(const c_network_peer* peer)
    {
        std::vector<std::string> lines;
        for (c_server_to_client_event* event : peer->current_update->events.events)
        {
            if (auto* chat = dynamic_cast<c_server_to_client_event_chat_message*>(event))
                lines.push_back(std::string(chat->sender.c_str()) + ": " + chat->text.c_str());
            else if (auto* rights = dynamic_cast<c_server_to_client_event_update_peer_data*>(event))
                lines.push_back(std::to_string(rights->peer_id) + " " + std::to_string(rights->admin) + " " +
                                std::to_string(rights->authorised));
        }
        return lines;
    }
};

using lines = std::vector<std::string>;

TEST(network_session, a_fresh_api_holds_no_session)
{
    mm_network_api api;
    EXPECT_EQ(api.connection_state, 0u);
    EXPECT_EQ(api.player_limit, 10u);
    EXPECT_TRUE(api.password.empty());
    EXPECT_EQ(api.local_peer, nullptr);
    EXPECT_TRUE(api.permissions.admins.empty());
    EXPECT_STREQ(api.packet_logger.requests[0].name.c_str(), "none");
    // Disconnecting without a session must be harmless and leave the state at 0.
    api.disconnect();
    EXPECT_EQ(api.connection_state, 0u);
}

TEST(network_session, peers_are_kept_once_per_id_and_dropping_tells_the_other_joined_peers)
{
    host_session host;
    c_network_peer* first = host.join(1, 11, "a");
    c_network_peer* second = host.join(2, 12, "b");
    c_network_peer* waiting = host.join(3, 13, "c", false);
    EXPECT_EQ(host.api.add_peer(1, 99), first) << "a second connect keeps the record";
    EXPECT_EQ(host.api.count_counted_peers(), 3u);

    host.api.drop_peer(3, 0);
    // The one message is the update from join, so nothing was added for the peer that was dropped.
    EXPECT_EQ(first->outgoing_batched.messages.size(), 1u) << "a peer that never joined is not announced";
    (void)waiting;

    host.api.drop_peer(1, 4);
    ASSERT_EQ(host.api.peers.size(), 1u);
    EXPECT_EQ(host.api.joined_peers.size(), 1u);
    ASSERT_EQ(second->outgoing_batched.messages.size(), 2u);
    // Index 0 is the update, so the notice about the leaving peer is at index 1. It carries the id
    // and the reason passed to drop_peer.
    auto* left = dynamic_cast<c_network_message_server_to_client_player_disconnected*>(
        second->outgoing_batched.messages.get(1));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->peer_id, 1u);
    EXPECT_EQ(left->reason, 4u);

    c_network_player* player = host.api.add_player(5, mm_string("e"), false, true, false);
    // Players follow the same rule as peers: a known id returns the existing record, and the new
    // name is ignored.
    EXPECT_EQ(host.api.add_player(5, mm_string("other"), false, false, true), player);
    EXPECT_STREQ(player->name.c_str(), "e");
}

TEST(network_session, removals_fill_gaps_as_each_list_requires)
{
    host_session host;
    host.join(1, 11, "a");
    host.join(2, 12, "b");
    host.join(3, 13, "c");
    // In `peers` the order 1, 2, 3 becomes 3, 2, as the last record moves into the gap. In
    // `joined_peers` the rest shift down and become 2, 3. The sent vehicle states below also
    // shift: 7, 8, 9 becomes 8, 9, where a swap would give 9, 8.
    host.api.remove_peer(1);
    ASSERT_EQ(host.api.peers.size(), 2u);
    EXPECT_EQ(host.api.peers.get(0)->peer_id, 3u) << "the last peer takes the gap";
    EXPECT_EQ(host.api.joined_peers.get(0)->peer_id, 2u) << "join order stays";

    c_network_peer* peer = host.api.peers.get(0);
    for (uint32_t id : {7u, 8u, 9u})
        peer->add_sent_vehicle_state(id);
    peer->remove_sent_vehicle_state(7);
    ASSERT_EQ(peer->sent_vehicle_states.size(), 2u);
    EXPECT_EQ(peer->sent_vehicle_states.get(0)->vehicle_id, 8u);
    EXPECT_EQ(peer->find_sent_vehicle_state(9), peer->sent_vehicle_states.get(1));
    EXPECT_EQ(peer->find_sent_vehicle_state(7), nullptr);
}

TEST(network_session, closed_connections_give_their_texts)
{
    mm_network_api api;
    struct case_t
    {
        uint32_t reason;
        const char* starts;
    };
    for (case_t c : {case_t{4, "Failed to connect to server.\n\n- Make sure"}, case_t{5, "Network timeout"},
                     case_t{6, "Disconnected from server"}, case_t{7, "An unknown error occured"}})
    {
        mm_network_client_event event;
        event.kind = network_client_event_disconnected;
        event.value = c.reason;
        api.handle_client_event(event);
        EXPECT_EQ(api.connection_state, uint32_t(network_connection_failed));
        // Searching backwards from position 0 can match at the very start alone, so a result of 0
        // means that the text begins with `starts`.
        EXPECT_EQ(std::string(api.connection_error.c_str()).rfind(c.starts, 0), 0u) << c.reason;
    }
    // The loop compares just the beginning of this long text; its length also catches a change
    // further on.
    EXPECT_EQ(std::string(mm_network_api::connection_error_text(4)).size(), 376u);
}

TEST(network_session, admin_operations_change_the_lists_and_tell_every_joined_peer)
{
    host_session host;
    c_network_peer* own = host.join(0, 1000, "host");
    c_network_peer* pilot = host.join(1, 1001, "pilot");
    c_network_peer* boss = host.join(2, 1002, "boss");
    // An admin is recorded twice, in the permission list by platform id and as a flag on the peer,
    // so the setup fills in both.
    host.api.permissions.add_admin(1002);
    boss->is_admin = true;

    // Refusals: the own player, admins for kick and ban, unknown ids.
    for (uint16_t id : {uint16_t(0), uint16_t(9)})
    {
        host.api.kick_peer(id);
        host.api.ban_peer(id);
        host.api.add_admin(id);
        host.api.remove_admin(id);
        host.api.add_authorised(id);
        host.api.remove_authorised(id);
    }
    host.api.kick_peer(2);
    host.api.ban_peer(2);
    EXPECT_TRUE(host_session::notices(own).empty());
    EXPECT_TRUE(host.api.peers_to_drop.empty());
    EXPECT_TRUE(host.api.permissions.banned.empty());

    host.api.add_authorised(2);
    EXPECT_TRUE(boss->is_authorised);
    EXPECT_TRUE(host.api.permissions.authorised.empty()) << "an admin is authorised already";
    for (c_network_peer* peer : {own, pilot, boss})
        EXPECT_EQ(host_session::notices(peer), (lines{"2 1 1", "[Server]: Authed boss"}));

    // Adds a second entry for the same id, so that removal has to clear duplicates and not stop at
    // the first match.
    host.api.permissions.admins.push_back(1002);
    host.api.remove_admin(2);
    EXPECT_TRUE(host.api.permissions.admins.empty()) << "every entry goes";
    EXPECT_FALSE(boss->is_admin);

    // A repeated ban is not filtered out: it adds another list entry, another drop and another
    // notice. Two bans and one kick make three queued drops. The peers stay in the session until
    // that queue is worked through, so the pilot's notices can still be read. The kick of peer 2
    // now succeeds because its admin rights are gone.
    host.api.ban_peer(1);
    host.api.ban_peer(1);
    host.api.kick_peer(2);
    EXPECT_EQ(host.api.permissions.banned.size(), 2u);
    EXPECT_EQ(host.api.peers_to_drop.size(), 3u);
    EXPECT_EQ(host_session::notices(pilot),
              (lines{"2 1 1", "[Server]: Authed boss", "2 0 0", "[Server]: De-Admin boss",
                     "[Server]: [Server] Banned pilot", "[Server]: [Server] Banned pilot", "[Server]: Kicked boss"}));

    host.api.add_admin(1);
    // This clears the peer's authorised flag, so the event says "1 1 0", while the permission
    // check still answers yes because the pilot is an admin.
    host.api.remove_authorised(1);
    EXPECT_TRUE(host.api.permissions.is_admin(1001));
    EXPECT_TRUE(host.api.permissions.is_authorised(1001)) << "an admin stays authorised";
    const lines all = host_session::notices(own);
    EXPECT_EQ(lines(all.end() - 4, all.end()),
              (lines{"1 1 1", "[Server]: Admin pilot", "1 1 0", "[Server]: De-Authed pilot"}));
}

} // namespace
