#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/join_settings_blob.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
uint32_t transport_now = 0;
uint32_t transport_clock()
{
    return transport_now;
}

// A client's state and session with its local peer, the host's messages put in its received
// list by the test.
class transport_messages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.create_local_peer();
        state.clock = transport_clock;
        transport_now = 1000;
    }
    void receive(c_network_message* message) { session.local_peer->incoming.messages.push_back_owned(message); }
    void receive_update(uint32_t tick)
    {
        auto* update = new c_network_message_server_to_client_update();
        update->network_tick = tick;
        receive(update);
    }

    host_flag host{false};
    session_open_flag open{true};
    mm_platform platform;
    c_application_data data;
    mm_network_api& session = data.network;
    c_application_state_game state;
};
}

TEST_F(transport_messages, updates_queue_in_tick_order_and_time_the_hosts_interval)
{
    for (uint32_t tick : {7u, 5u, 6u})
        receive_update(tick);
    state.process_network_messages(platform, session);
    ASSERT_EQ(state.pending_updates.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(state.pending_updates.get(i)->network_tick, 5u + i);
    EXPECT_TRUE(session.local_peer->incoming.messages.empty());
    // Three arrivals in one millisecond: no gap yet larger than 0, interval 0 (paced as 1 ms).
    EXPECT_EQ(state.update_interval_ms, 0.0f);

    state.update_times.clear();
    state.update_interval_ms = 16.0f;
    receive_update(8);
    state.process_network_messages(platform, session);
    EXPECT_EQ(state.update_interval_ms, 16.0f);
    for (uint32_t gap : {10u, 10u, 10u, 10u, 200u})
    {
        transport_now += gap;
        receive_update(9);
        state.process_network_messages(platform, session);
    }
    EXPECT_EQ(state.update_interval_ms, 10.0f);
    // Equal ticks keep their arrival order.
    EXPECT_EQ(state.pending_updates.size(), 9u);
    EXPECT_EQ(state.pending_updates.get(3)->network_tick, 8u);
}

TEST_F(transport_messages, the_hosts_answer_sets_the_own_id_the_state_and_the_rules)
{
    game_settings& rules = game_settings_get();
    const game_settings kept = rules;
    game_settings host_rules = rules;
    host_rules.game_mode_settings.day_night_length = 20;
    host_rules.game_mode_settings.clear_fow = true;
    auto* answer = new c_network_message_server_to_client_handshake();
    answer->peer_id = 4;
    answer->world_seed = 99;
    join_settings_blob_write(host_rules, answer->game_settings);
    receive(answer);
    auto* tick = new c_network_message_server_to_client_set_network_tick();
    tick->network_tick = 300;
    receive(tick);
    state.process_network_messages(platform, session);
    EXPECT_EQ(session.own_peer_id, 4u);
    EXPECT_EQ(session.local_peer->state, network_peer_state_joined);
    EXPECT_EQ(state.scene->start_settings.world_seed, 99);
    EXPECT_EQ(rules.game_mode_settings.day_night_length, 20u);
    EXPECT_TRUE(rules.game_mode_settings.clear_fow);
    EXPECT_EQ(session.network_tick, 300u);

    // On the host the tick is its own.
    host_flag hosting(true);
    tick = new c_network_message_server_to_client_set_network_tick();
    tick->network_tick = 5;
    receive(tick);
    state.process_network_messages(platform, session);
    EXPECT_EQ(session.network_tick, 300u);
    rules = kept;
}

TEST_F(transport_messages, players_are_announced_and_leave)
{
    auto* players = new c_network_message_server_to_client_connected_players();
    for (int16_t id : {0, 4})
    {
        network_player_entry entry;
        entry.peer_id = id;
        entry.name = mm_string(id == 0 ? "host" : "me");
        players->players.push_back(entry);
    }
    session.own_peer_id = 4;
    receive(players);
    state.process_network_messages(platform, session);
    ASSERT_EQ(session.players.size(), 2u);
    ASSERT_NE(session.local_player, nullptr);
    EXPECT_EQ(session.local_player->peer_id, 4u);
    EXPECT_TRUE(session.local_player->is_local);

    auto* left = new c_network_message_server_to_client_player_disconnected();
    left->peer_id = 0;
    receive(left);
    // An unknown id does nothing.
    left = new c_network_message_server_to_client_player_disconnected();
    left->peer_id = 9;
    receive(left);
    state.process_network_messages(platform, session);
    ASSERT_EQ(session.players.size(), 1u);
    EXPECT_EQ(session.players.get(0)->peer_id, 4u);
    // The notice of the departure and the name plate's removal go to the main thread.
    uint32_t events = 0;
    c_event_logic_to_game* event = nullptr;
    // Each pop deletes the event popped before it.
    while (state.logic_to_game.try_pop(event))
        ++events;
    delete event;
    EXPECT_EQ(events, 2u);
}

TEST_F(transport_messages, a_leaving_players_record_goes_back_to_slot_0_and_this_peers_own_refreshes_the_bar)
{
    for (const bool own_record : {false, true})
    {
        SCOPED_TRACE(own_record);
        dynamic_object_data record;
        record.is_local_player = own_record;
        record.inventory_data.selected_slot = 3;
        record.inventory_data.empty_hand = false;
        session.add_player(7, mm_string("leaving"), false, false, false)->character = &record;
        auto* left = new c_network_message_server_to_client_player_disconnected();
        left->peer_id = 7;
        receive(left);
        state.process_network_messages(platform, session);

        EXPECT_EQ(record.inventory_data.selected_slot, 0u);
        uint32_t bar_updates = 0;
        c_event_logic_to_game* event = nullptr;
        while (state.logic_to_game.try_pop(event))
            if (event->get_type() == c_event_logic_to_game_update_inventory_ui::event_kind)
            {
                ++bar_updates;
                EXPECT_EQ(static_cast<c_event_logic_to_game_update_inventory_ui*>(event)->selected_slot, 0);
            }
        delete event;
        EXPECT_EQ(bar_updates, own_record ? 1u : 0u);
    }
}

TEST_F(transport_messages, being_dropped_shows_the_reasons_text_and_leaves)
{
    const struct
    {
        uint32_t reason;
        const char* text;
    } cases[] = {
        {4, "You were disconnected due to steam failing to authorize. Please restart Steam."},
        {3, "You were disconnected due to adverse network conditions."},
        {0, "You were disconnected."},
    };
    localisation_register_builtin_texts(platform.file_system);
    for (const auto& c : cases)
    {
        if (session.local_peer == nullptr)
            session.create_local_peer();
        session.own_peer_id = 2;
        auto* left = new c_network_message_server_to_client_player_disconnected();
        left->peer_id = 2;
        left->reason = c.reason;
        receive(left);
        receive_update(1);
        state.process_network_messages(platform, session);
        EXPECT_STREQ(session.connection_error.c_str(), c.text);
        EXPECT_EQ(session.connection_state, network_connection_failed);
        EXPECT_EQ(session.local_peer, nullptr);
        network_set_is_server(false);
    }
}
