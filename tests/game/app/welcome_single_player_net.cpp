#include "engine/foundation/mm_network_session_flags.h"
#include "engine/net/c_network_peer.h"
#include "engine/net/mm_network_api.h"
#include "engine/net/server_to_client_event_catalogue.h"
#include "engine/net/server_to_client_events_world.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/c_application_state_game.h"
#include "game/session/c_game_state_simulation.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/c_pseudo_data_tile.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/host_flag.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
uint32_t welcome_now = 0;
uint32_t welcome_clock()
{
    return welcome_now;
}

std::vector<uint32_t> kinds_of(const mm_queue_owned<c_network_message>& messages)
{
    std::vector<uint32_t> kinds;
    for (const c_network_message* message : messages)
        kinds.push_back(message->kind);
    return kinds;
}
}

// A new single-player game on the generated world, ticked by the host's server update: its
// own player joins through the same handshake and welcome a remote player gets.
TEST(welcome_single_player_net, the_hosts_own_player_is_welcomed_by_loopback)
{
    host_flag host(true);
    session_open_flag open(false);
    test_temp_folder user_folder;
    test_scoped_env user_dir("TIDEHOLLOW_USER_DIR", user_folder.path());
    ASSERT_TRUE(steam_api_init());

    mm_platform platform;
    c_application_data data;
    data.custom_game.world_seed = 1214;
    data.network.start_network();
    data.network.start_server();
    data.network.start_local();
    mm_network_api& session = data.network;
    {
        c_application_state_game state;
        state.use_logic_thread = false;
        state.clock = welcome_clock;
        state.scene->workshop_wait_limit_ms = 500;
        state.activate(platform, data);
        std::thread worker([&] { state.load(platform, data); });
        worker.join();
        state.game_states.shared.requested = game_state_index_simulation;
        state.switch_game_state(platform, data);
        ASSERT_TRUE(state.is_simulation_current());

        // 1: the join request is answered; 2: the answer read; 3: "loaded" sent and welcomed.
        welcome_now = 10000;
        for (uint32_t tick = 0; tick < 3; ++tick)
        {
            welcome_now += 16;
            state.server_network_update(platform, data, session);
        }
        ASSERT_NE(session.local_peer, nullptr);
        EXPECT_EQ(session.local_peer->state, network_peer_state_joined);
        ASSERT_EQ(session.joined_peers.size(), 1u);
        EXPECT_TRUE(session.joined_peers.get(0)->is_local);
        EXPECT_TRUE(session.joined_peers.get(0)->is_admin);
        EXPECT_NE(session.joined_peers.get(0)->character, nullptr);

        // What came back by loopback: the tick, the update of the welcome, the player list.
        mm_queue_owned<c_network_message>& received = session.local_peer->incoming.messages;
        const std::vector<uint32_t> expected_kinds{
            c_network_message_server_to_client_set_network_tick::message_kind,
            c_network_message_server_to_client_update::message_kind,
            c_network_message_server_to_client_connected_players::message_kind};
        ASSERT_EQ(kinds_of(received), expected_kinds);
        auto& update = *static_cast<c_network_message_server_to_client_update*>(received.get(1));
        std::vector<std::string> names;
        for (const c_server_to_client_event* event : update.events.events)
            names.push_back(server_to_client_event_logger_name(event->kind));
        const std::vector<std::string> first{"set_currency",     "spawn_player",          "set_time_of_day",
                                             "set_game_date",    "set_weather_stepping",  "set_time_of_day_stepping",
                                             "set_wildlife_enabled", "spawn_rogue_wave",  "initialise_map_data"};
        const std::vector<std::string> last{"set_sleep", "sync_creative_menu_settings", "set_weather_parameters"};
        ASSERT_GE(names.size(), first.size() + last.size());
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + first.size()), first);
        // The welcome ends with the weather; the world's own tick of the same update follows.
        const auto weather = std::find(names.begin(), names.end(), "set_weather_parameters");
        ASSERT_NE(weather, names.end());
        ASSERT_GE(weather - names.begin(), 2);
        EXPECT_EQ(std::vector<std::string>(weather - 2, weather + 1), last);
        // The host's own world is not sent to it.
        for (const std::string& name : names)
            EXPECT_TRUE(name != "init_tile" && name != "add_vehicle" && name != "load_env_state") << name;

        // The next update takes the welcome into the host's own pending updates and applies it.
        welcome_now += 16;
        state.server_network_update(platform, data, session);
        EXPECT_TRUE(state.pending_updates.empty());

        // A remote player joining now is told every cell the host streams, so its client
        // loads the tiles round its player, the host's spawn island among them.
        c_world_tile_layout& layout = state.scene->tile_layout;
        const c_pseudo_data_tile* spawn_cell = layout.find_tile_at(state.spawn_position.x, state.spawn_position.z);
        ASSERT_NE(spawn_cell, nullptr);
        // The streaming round the host's player, as its world tick does it.
        if (!layout.is_active(spawn_cell))
            layout.stream_in_cell(spawn_cell->x, spawn_cell->z, session.peers);
        layout.stream_in_cell(spawn_cell->x + 1, spawn_cell->z, session.peers);
        c_network_peer* remote = session.add_peer(1, 0x0110000100009100ull);
        ASSERT_NE(remote, nullptr);
        remote->state = network_peer_state_accepted;
        remote->incoming.messages.push_back_owned(new c_network_message_client_to_server_set_loaded());
        state.process_handshakes(platform, data, session);
        ASSERT_EQ(remote->state, network_peer_state_joined);
        // Its window is placed by the next streaming pass, wherever it stands.
        EXPECT_EQ(remote->restream_pending, 1);
        ASSERT_NE(remote->current_update, nullptr);
        std::vector<std::pair<int32_t, int32_t>> added;
        for (const c_server_to_client_event* event : remote->current_update->events.events)
            if (event->kind == c_server_to_client_event_add_tile::event_kind)
            {
                const auto* tile = static_cast<const c_server_to_client_event_add_tile*>(event);
                added.emplace_back(tile->cell_x, tile->cell_z);
            }
        std::vector<std::pair<int32_t, int32_t>> streamed;
        for (const c_pseudo_data_tile* cell : layout.active_cells)
            streamed.emplace_back(cell->x, cell->z);
        EXPECT_GE(streamed.size(), 2u);
        EXPECT_EQ(added, streamed);
        EXPECT_NE(std::find(added.begin(), added.end(), std::make_pair(spawn_cell->x, spawn_cell->z)), added.end());
        // Left for the lead once the event walk is merged: the local character then stands at
        // the base island's spawn marker.
        state.unload(platform, data);
        state.after_unload();
    }
    data.network.disconnect();
    data.network.shutdown();
    steam_api_shutdown();
}
