#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/map/c_event_logic_to_game_set_map_render_data.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/map/world_map_data_build.h"
#include "game/world/tiles/tile_library_entry.h"

#include "support/document_text.h"
#include "support/host_flag.h"
#include "support/scoped_env.h"
#include "support/single_player_host.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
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
        ASSERT_TRUE(load_into_simulation(state, platform, data, welcome_clock));

        // With the fog of war off, the host's own map is cleared before its player joins.
        game_settings::game_mode& mode = game_settings_get_game_mode_settings();
        const bool kept_clear_fow = mode.clear_fow;
        mode.clear_fow = true;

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

        // Where the local character then stands: single_player_loopback_net.

        // The map the player got: a record for every cell of the world, an island's travel
        // points once it is bought, and every island's land for the map screen to draw. The
        // same update's streaming pass places the player's tile window after the welcome, which
        // may add open-sea cells the map was built without.
        const c_scene& world = *state.scene;
        ASSERT_FALSE(world.tile_layout.all_cells.empty());
        uint32_t land_layers = 0;
        uint32_t bought = 0;
        uint32_t recorded = 0;
        for (const c_pseudo_data_tile* cell : world.tile_layout.all_cells)
        {
            const map_tile_record* tile = world.map_tiles.find(cell->x, cell->z);
            if (tile == nullptr)
            {
                EXPECT_TRUE(cell->tile_file_name.empty()) << cell->x << "," << cell->z;
                continue;
            }
            ++recorded;
            EXPECT_STREQ(tile->name.c_str(), cell->tile_file_name.c_str());
            EXPECT_EQ(tile->flag != 0, cell->purchased);
            uint32_t travel_points = 0;
            for (const tile_map_marker& marker : cell->map_markers)
                travel_points += marker.kind == map_fast_travel_marker_kind ? 1 : 0;
            EXPECT_EQ(tile->points.size(), travel_points);
            EXPECT_EQ(tile->fuel_points.size(), cell->fuel_points.size());
            bought += cell->purchased ? 1 : 0;
            if (const tile_library_entry* entry = state.scene->tile_layout.find_library_entry(cell->tile_file_name))
                for (const auto& layer : entry->fill_geometry)
                    land_layers += layer.empty() ? 0 : 1;
        }
        EXPECT_EQ(world.map_tiles.list.size(), recorded);
        EXPECT_GT(land_layers, 0u);
        // The map data resets the fog; a map cleared whole stays clear.
        EXPECT_TRUE(world.map_data.whole_map_cleared);
        std::unique_ptr<c_map_render_data> drawn;
        c_event_logic_to_game* posted = nullptr;
        // Each pop deletes the event held before.
        while (state.logic_to_game.try_pop(posted))
        {
            if (posted->get_type() != c_event_logic_to_game_set_map_render_data::event_kind)
                continue;
            auto& handed = static_cast<c_event_logic_to_game_set_map_render_data&>(*posted);
            drawn.reset(handed.data);
            handed.data = nullptr;
        }
        delete posted;
        ASSERT_NE(drawn, nullptr);
        uint32_t drawn_layers = 0;
        for (auto& layer : drawn->geometry_layers)
        {
            mm_queue<mm_aabb_quadtree_item*> items;
            mm_aabb_quadtree_core::collect_all(items, layer.root());
            drawn_layers += items.size();
        }
        EXPECT_EQ(drawn_layers, land_layers);

        // A remote player joining now is told every cell the host streams, so its client
        // loads the tiles round its player, the host's spawn island among them.
        c_world_tile_layout& layout = state.scene->tile_layout;
        const c_pseudo_data_tile* spawn_cell = layout.find_tile_at(state.spawn_position.x, state.spawn_position.z);
        ASSERT_NE(spawn_cell, nullptr);
        // The streaming round the host's player, as its world tick does it.
        if (!layout.is_active(spawn_cell))
            layout.stream_in_cell(spawn_cell->x, spawn_cell->z, session.peers);
        layout.stream_in_cell(spawn_cell->x + 1, spawn_cell->z, session.peers);
        c_network_peer* joining = session.add_peer(1, 0x0110000100009100ull);
        ASSERT_NE(joining, nullptr);
        joining->state = network_peer_state_accepted;
        joining->incoming.messages.push_back_owned(new c_network_message_client_to_server_set_loaded());
        state.process_handshakes(platform, data, session);
        ASSERT_EQ(joining->state, network_peer_state_joined);
        // Its window is placed by the next streaming pass, wherever it stands.
        EXPECT_EQ(joining->restream_pending, 1);
        ASSERT_NE(joining->current_update, nullptr);
        std::vector<std::pair<int32_t, int32_t>> added;
        for (const c_server_to_client_event* event : joining->current_update->events.events)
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
        session.remove_peer(1);

        // A remote player (test peer 97) gets the world the host's own player already has:
        // tiles, vehicles and the saved state before the objects, the research and stocks
        // after them, and the same map.
        constexpr uint16_t remote_id = 97;
        c_network_peer& remote = *session.add_peer(remote_id, 0x0110000100009700ull);
        remote.state = network_peer_state_accepted;
        remote.incoming.push_client_to_server_set_loaded();
        state.process_handshakes(platform, data, session);
        ASSERT_EQ(remote.state, network_peer_state_joined);
        ASSERT_NE(remote.current_update, nullptr);
        c_server_to_client_event_list remote_received;
        {
            stream_reading reading(
                stream_written([&](mm_stream& stream) { remote.current_update->events.serialise(stream); }));
            remote_received.serialise(reading.stream);
            ASSERT_FALSE(reading.stream.failed);
        }
        std::vector<uint32_t> remote_kinds;
        const c_server_to_client_event_initialise_map_data* map = nullptr;
        for (const c_server_to_client_event* event : remote_received.events)
        {
            remote_kinds.push_back(event->kind);
            if (event->kind == c_server_to_client_event_initialise_map_data::event_kind)
                map = static_cast<const c_server_to_client_event_initialise_map_data*>(event);
        }
        const auto first_of = [&](uint32_t kind) {
            return std::find(remote_kinds.begin(), remote_kinds.end(), kind) - remote_kinds.begin();
        };
        const auto last_of = [&](uint32_t kind) {
            return remote_kinds.rend() - std::find(remote_kinds.rbegin(), remote_kinds.rend(), kind) - 1;
        };
        const uint32_t init_tile = c_server_to_client_event_init_tile::event_kind;
        const uint32_t trees = c_server_to_client_event_load_tree_states::event_kind;
        const uint32_t env = c_server_to_client_event_load_env_state::event_kind;
        const uint32_t add_object = c_server_to_client_event_add_object::event_kind;
        const uint32_t researched = c_server_to_client_event_set_unlocked_research::event_kind;
        const uint32_t inventory = c_server_to_client_event_set_inventory::event_kind;
        for (uint32_t kind : {init_tile, trees, c_server_to_client_event_load_oil_spill_states::event_kind, env,
                              researched, inventory})
            EXPECT_LT(first_of(kind), std::ssize(remote_kinds)) << kind;
        EXPECT_LT(last_of(init_tile), first_of(trees));
        EXPECT_LT(first_of(env), first_of(add_object));
        EXPECT_LT(last_of(add_object), first_of(researched));
        EXPECT_LT(first_of(researched), first_of(inventory));
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->records.size(), world.tile_layout.all_cells.size());
        for (uint32_t i = 0; i < map->records.size(); ++i)
        {
            const map_data_record& entry = *map->records.at(i);
            const c_pseudo_data_tile& cell = *world.tile_layout.all_cells.get(i);
            EXPECT_STREQ(entry.name.c_str(), cell.tile_file_name.c_str());
            EXPECT_EQ(int32_t(entry.value_a), cell.x);
            EXPECT_EQ(int32_t(entry.value_b), cell.z);
            EXPECT_EQ(entry.flag, cell.purchased);
        }
        session.remove_peer(remote_id);
        mode.clear_fow = kept_clear_fow;

        state.unload(platform, data);
        state.after_unload();
    }
    data.network.disconnect();
    data.network.shutdown();
    steam_api_shutdown();
}
