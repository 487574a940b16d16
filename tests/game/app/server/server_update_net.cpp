/*
 * Runs a host's server update on a clock the test moves, and reads the result from the messages
 * that come back to the host's local peer. The fixture puts peers straight into the session as
 * joined, with different mixes of character and valid transform, so a test can tell which of them
 * the update reports on. update() moves the clock, empties the local inbox and runs one server
 * update; the tests then judge the returned message or the session's state.
 */
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
uint32_t server_update_now = 0;
uint32_t server_update_clock()
{
    return server_update_now;
}

// A host's session without transport or world: the host's own player on its loopback record
// and three joined guests, whose reports the test sets. What the host sends its own player
// comes back to the local peer, where the test reads it.
class server_update_table : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.clock = server_update_clock;
        server_update_now = 50000;
        session.create_local_peer();
        loopback = join(0);
        loopback->is_local = true;
        loopback->character = &loopback_record;
        loopback->transform_valid = true;
        mover = join(1);
        mover->character = &mover_record;
        mover->transform_valid = true;
        // The mover is the one peer with a character, a valid transform and no local flag, so its
        // place is the one reported; z = 3.0 is looked for in the sent event.
        mover->reported_relative_position = {1.0, 2.0, 3.0};
        no_character = join(2);
        no_character->transform_valid = true;
        not_reported = join(3);
        not_reported->character = &not_reported_record;
    }
    c_network_peer* join(uint16_t id)
    {
        // No handshake runs here, so the state and the joined list are both set by hand. The
        // account is the base plus the id, which keeps it different for each id.
        c_network_peer* peer = session.add_peer(id, 0x0110000100006510ull + id);
        peer->state = network_peer_state_joined;
        session.joined_peers.push_back(peer);
        return peer;
    }
    // One server update; the events the host's own player got in it.
    c_network_message_server_to_client_update* update(uint32_t after_ms = 16)
    {
        server_update_now += after_ms;
        // Without this, an update message from an earlier call would be found first and returned
        // as the new one. A returned pointer is therefore meant to be used before the next call.
        session.local_peer->incoming.messages.clear();
        state.server_network_update(platform, data, session);
        for (c_network_message* message : session.local_peer->incoming.messages)
            if (message->kind == c_network_message_server_to_client_update::message_kind)
                return static_cast<c_network_message_server_to_client_update*>(message);
        return nullptr;
    }

    host_flag host{true};
    session_open_flag open{true};
    mm_platform platform;
    c_application_data data;
    mm_network_api& session = data.network;
    c_application_state_game state;
    dynamic_object_data loopback_record;
    dynamic_object_data mover_record;
    dynamic_object_data not_reported_record;
    c_network_peer* loopback = nullptr;
    c_network_peer* mover = nullptr;
    c_network_peer* no_character = nullptr;
    c_network_peer* not_reported = nullptr;
};
}

TEST_F(server_update_table, statistics_go_every_16th_update_and_places_every_10th_never_to_their_subject)
{
    uint32_t statistics_updates = 0;
    uint32_t place_updates = 0;
    // 160 is a multiple of both periods: 160 / 16 = 10 statistics updates and 160 / 10 = 16 place
    // updates. At 80 and 160 both fall in the same update.
    for (uint32_t i = 1; i <= 160; ++i)
    {
        c_network_message_server_to_client_update* sent = update();
        ASSERT_NE(sent, nullptr);
        std::vector<uint16_t> stats_about;
        std::vector<uint16_t> places_of;
        std::vector<uint16_t> animations_of;
        for (const c_server_to_client_event* event : sent->events.events)
        {
            if (event->kind == c_server_to_client_event_set_net_stats::event_kind)
                stats_about.push_back(static_cast<const c_server_to_client_event_set_net_stats*>(event)->peer_id);
            if (event->kind == c_server_to_client_event_set_peer_transform::event_kind)
            {
                auto* place = static_cast<const c_server_to_client_event_set_peer_transform*>(event);
                places_of.push_back(place->peer_id);
                EXPECT_EQ(place->position.z, 3.0);
            }
            if (event->kind == c_server_to_client_event_set_animation_state::event_kind)
                animations_of.push_back(static_cast<const c_server_to_client_event_set_animation_state*>(event)->peer_id);
        }
        if (!stats_about.empty())
        {
            ++statistics_updates;
            EXPECT_EQ(i % 16, 0u) << i;
            // Statistics cover all four joined peers in joining order, the host's own and the one
            // without a character included.
            EXPECT_EQ(stats_about, (std::vector<uint16_t>{0, 1, 2, 3})) << i;
        }
        if (!places_of.empty())
        {
            ++place_updates;
            EXPECT_EQ(i % 10, 0u) << i;
            // Peer 0 is the local player, 2 has no character and 3 has no valid transform, which
            // leaves 1.
            EXPECT_EQ(places_of, std::vector<uint16_t>{1}) << i;
            EXPECT_EQ(animations_of, std::vector<uint16_t>{1}) << i;
        }
    }
    // The checks in the loop run just when events came, so these totals are what fails if a due
    // report is not sent.
    EXPECT_EQ(statistics_updates, 10u);
    EXPECT_EQ(place_updates, 16u);
}

TEST_F(server_update_table, an_update_after_a_pause_reports_at_most_100_ms)
{
    update();
    c_network_message_server_to_client_update* after_pause = update(5000);
    ASSERT_NE(after_pause, nullptr);
    EXPECT_EQ(after_pause->elapsed_ms, 100u);
    // Without a host transport the network tick stands still.
    EXPECT_EQ(after_pause->network_tick, 0u);
    // The 4900 ms cut off above are not carried over: the next update reports its own 16 ms.
    EXPECT_EQ(update(16)->elapsed_ms, 16u);
}

TEST_F(server_update_table, a_departed_players_character_stays_or_goes_as_the_rules_say)
{
    game_settings::game_mode& rules = game_settings_get_game_mode_settings();
    // The settings are shared beyond this test, so the old value is put back at the end. The
    // checks in between are EXPECTs, which do not leave the test early.
    const bool kept = rules.despawn_on_leave;
    for (bool despawn : {false, true})
    {
        rules.despawn_on_leave = despawn;
        // The record lives for one pass of the loop, so the session must not keep it among the
        // departed characters after the update.
        dynamic_object_data record;
        c_network_peer* leaving = join(7);
        leaving->character = &record;
        // The drop is queued here and done within the update, which frees id 7 for the second
        // pass.
        session.peers_to_drop.push_back(7);
        update();
        EXPECT_EQ(session.find_peer(7), nullptr);
        EXPECT_EQ(record.destroy_pending, despawn) << despawn;
        EXPECT_EQ(record.char_type, despawn ? 0 : 1) << despawn;
        EXPECT_TRUE(session.departed_characters.empty());
    }
    rules.despawn_on_leave = kept;
}

TEST_F(server_update_table, each_update_leaves_the_counted_players_for_the_server_data)
{
    update();
    const uint32_t counted = session.count_counted_peers();
    ASSERT_GT(counted, 1u);
    EXPECT_EQ(state.counted_players.load(), counted);
    session.drop_peer(3, 0);
    update();
    EXPECT_EQ(state.counted_players.load(), counted - 1);
}
