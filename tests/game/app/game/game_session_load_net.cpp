/*
 * Takes whole game sessions through load and unload, and checks what a session publishes to
 * friends while it is open, closed or joined as a guest. Load and unload run on a worker thread,
 * while activation, state switches and the clean-up after unloading run on the test's own thread,
 * in that order. Load leaves GPU work in queues, and the clean-up after unload has to empty them.
 * The publishing tests need no world: they set the session's fields, call the publishing methods
 * and read the rich presence back.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_rich_presence.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_multiplayer_ui.h"
#include "game/session/states/c_game_state_character_editor.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_spawning.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/tile_library_entry.h"

#include "support/base_island_spawn_marker.h"
#include "support/host_flag.h"
#include "support/single_player_host.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
constexpr int32_t session_load_world_seed = 1214;

// Runs one state operation on a worker thread, as the application's transition does.
template <class operation_t>
void on_session_worker(operation_t&& operation)
{
    // Joined at once, so the operation has ended before the caller goes on: the references its
    // lambda captured stay valid, and the checks that follow do not race with it.
    std::thread worker(operation);
    worker.join();
}
}

TEST(game_session_load_net, a_new_single_player_game_loads_on_the_worker_and_unloads_into_a_local_server)
{
    single_player_host host{uint32_t(session_load_world_seed)};
    ASSERT_TRUE(host.steam_ready);
    // Left there on purpose: load has to remove it, as the session is not open to friends.
    steam_set_rich_presence("connect", "+connect 1");
    mm_platform& platform = host.platform;
    c_application_data& data = host.data;
    {
        // The inner block destroys the game state while the host's platform and data, which it was
        // given, still exist.
        c_application_state_game state;
        state.scene->workshop_wait_limit_ms = 500;
        state.activate(platform, data);
        on_session_worker([&] { state.load(platform, data); });

        // Load only asks for the spawning state. The switch itself happens further down, on this
        // thread, at the first call to switch_game_state.
        EXPECT_EQ(state.game_states.shared.requested.load(), int32_t(game_state_index_spawning));
        ASSERT_EQ(state.game_states.states.size(), 5u);
        // A state is found by its position in the set, and the requested kind is that position, so
        // the order of the five is part of the contract: simulation 0, vehicle editor 1, character
        // editor 2, spawning 3, mission editor 4.
        EXPECT_NE(dynamic_cast<c_game_state_simulation*>(state.game_states.states.get(0)), nullptr);
        EXPECT_NE(dynamic_cast<c_game_state_vehicle_editor*>(state.game_states.states.get(1)), nullptr);
        EXPECT_EQ(state.game_states.states.get(1), state.vehicle_editor);
        EXPECT_NE(dynamic_cast<c_game_state_character_editor*>(state.game_states.states.get(2)), nullptr);
        EXPECT_NE(dynamic_cast<c_game_state_spawning*>(state.game_states.states.get(3)), nullptr);
        EXPECT_NE(dynamic_cast<c_game_state_mission_editor*>(state.game_states.states.get(4)), nullptr);
        EXPECT_EQ(state.game_states.states.get(4), state.mission_editor);
        EXPECT_EQ(state.simulation, state.game_states.states.get(0));
        EXPECT_NE(state.simulation->logic.world_ready, 0);
        // The HUD and the in-game menus made the simulation's panels, hidden until needed.
        const c_game_state_simulation& simulation = *state.simulation;
        // Each panel has to exist as soon as the world is loaded, yet stay invisible until
        // something shows it.
        for (const mm_ui_element* panel : {simulation.saving_icon, simulation.sleep_menu, simulation.incapacitated_menu,
                                           simulation.driving_controls, simulation.trim})
        {
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->visible);
        }
        EXPECT_NE(simulation.photo_mode_ui, nullptr);
        // The version label is the session's, and the simulation shows or hides it.
        ASSERT_NE(state.version_label, nullptr);
        EXPECT_EQ(simulation.version_label, state.version_label);
        const auto* version = dynamic_cast<const mm_ui_element_composite*>(state.version_label);
        ASSERT_NE(version, nullptr);
        ASSERT_EQ(version->children.size(), 1u);
        const auto* version_text = dynamic_cast<const mm_ui_element_text*>(version->children.get(0));
        ASSERT_NE(version_text, nullptr);
        EXPECT_STREQ(version_text->text.c_str(), "v1.8.5 64Bit");
        // Existing is not enough: the label also has to be a direct child of the session's
        // interface root.
        bool in_root = false;
        for (const mm_ui_element* child : state.ui.children)
            in_root = in_root || child == state.version_label;
        EXPECT_TRUE(in_root);
        EXPECT_TRUE(is_base_island_spawn_marker(state.scene->tile_layout, state.spawn_position))
            << state.spawn_position.x << " " << state.spawn_position.y << " " << state.spawn_position.z;
        // Only this queue is empty after a load. The other one still holds the creations the game
        // states asked for, which the last test of the file relies on.
        EXPECT_EQ(state.resource_events_a.queued_count(), 0u);
        EXPECT_TRUE(data.in_game);
        EXPECT_TRUE(state.render_ui);
        // A closed session tells friends nothing.
        EXPECT_TRUE(steam_get_rich_presence("connect").empty());

        // The spawning screen shows; then the simulation, whose thread runs until unload.
        state.switch_game_state(platform, data);
        // The first switch carried out the spawning request made by load; this one enters the
        // simulation, which starts the logic thread. Unload then has a running thread to stop.
        state.game_states.shared.requested = game_state_index_simulation;
        state.switch_game_state(platform, data);
        ASSERT_TRUE(state.logic_thread_running);

        state.load_requested = true;
        // Opens the session and publishes an entry, so that unload has something to undo:
        // afterwards the session must be closed and the entry gone.
        network_set_session_is_open(true);
        steam_set_rich_presence("connect", "+connect 1");
        on_session_worker([&] { state.unload(platform, data); });
        EXPECT_FALSE(state.logic_thread_running);
        EXPECT_FALSE(state.thread.running);
        EXPECT_TRUE(steam_get_rich_presence("connect").empty());
        EXPECT_NE(state.scene->audio_environment.wind.stopped, 0);
        // Unloading does not leave the process without a session: it is a server again, closed to
        // others, with its own local peer.
        EXPECT_TRUE(network_is_server());
        EXPECT_FALSE(network_session_is_open());
        EXPECT_NE(data.network.local_peer, nullptr);
        // Runs after unload, on this thread: it works off what unload left in the two resource
        // queues.
        state.after_unload();
        EXPECT_EQ(state.resource_events_a.queued_count(), 0u);
        EXPECT_EQ(state.resource_events_b.queued_count(), 0u);
        // Events left in both queues go with the state.
        state.game_to_logic.push_set_audio_volumes(1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        state.logic_to_game.push_refresh_multiplayer_ui(multiplayer_ui_data{});
    }
}

TEST(game_session_load_net, an_open_session_offers_the_host_to_friends_and_describes_the_server)
{
    session_open_flag open(true);
    host_flag host(true);
    ASSERT_TRUE(steam_api_init());
    c_application_data data;
    data.network.server_steam_id = 0x0110000100000472ull;
    data.network.player_limit = 8;
    data.network.password = mm_string("tide");
    data.custom_game.world_seed = 77;
    c_application_state_game state;
    state.publish_rich_presence(data);
    // The host's id in decimal: 0x0110000100000472 is 76561197960266866.
    EXPECT_STREQ(steam_get_rich_presence("connect").c_str(), "+connect 76561197960266866");
    // The fields are the counted players, the player limit, 1 or 0 for a password, and the world
    // seed. Nobody was counted here, so the first is 0. The password itself is not published, only
    // whether there is one.
    EXPECT_STREQ(steam_get_rich_presence("server_data").c_str(), "0 8 1 77");
    data.network.password = mm_string();
    state.publish_server_data(data);
    EXPECT_STREQ(steam_get_rich_presence("server_data").c_str(), "0 8 0 77");

    // Publishing again after the session closed has to remove both entries, not just stop renewing
    // them.
    network_set_session_is_open(false);
    state.publish_rich_presence(data);
    EXPECT_TRUE(steam_get_rich_presence("connect").empty());
    EXPECT_TRUE(steam_get_rich_presence("server_data").empty());
    steam_api_shutdown();
}

// A guest in the host's game tells friends how to join that game, and lists no server: the
// Friends tab lists only friends that describe one, the Internet tab only server entries.
TEST(game_session_load_net, a_client_offers_the_hosts_game_and_describes_no_server)
{
    session_open_flag open(true);
    host_flag host(false);
    ASSERT_TRUE(steam_api_init());
    c_application_data data;
    // The id of the host whose game was joined, not the guest's own: the connect entry has to lead
    // friends to that host.
    data.network.server_steam_id = 143;
    data.network.player_limit = 6;
    c_application_state_game state;
    // What a game hosted earlier in the process left.
    steam_set_rich_presence("server_data", "1 6 0 5");
    state.publish_rich_presence(data);
    EXPECT_STREQ(steam_get_rich_presence("connect").c_str(), "+connect 143");
    EXPECT_TRUE(steam_get_rich_presence("server_data").empty());
    EXPECT_FALSE(steam_get_server_listing().has_value());

    // Nor later, however the counts move.
    state.counted_players = 2;
    // Both triggers that make a host publish hold here, a changed player count and a time far past
    // the interval. The entry stays empty because the process is a client.
    state.update_server_data(data, 50'000'000'000ull);
    state.publish_server_data(data);
    EXPECT_TRUE(steam_get_rich_presence("server_data").empty());
    EXPECT_FALSE(steam_get_server_listing().has_value());
    steam_clear_rich_presence();
    steam_api_shutdown();
}

TEST(game_session_load_net, a_host_describes_the_server_again_every_ten_seconds_and_when_its_player_count_changes)
{
    session_open_flag open(true);
    host_flag host(true);
    ASSERT_TRUE(steam_api_init());
    c_application_data data;
    data.network.player_limit = 6;
    data.custom_game.world_seed = 5;
    c_application_state_game state;
    state.counted_players = 1;
    constexpr uint64_t second = 1'000'000'000ull;
    // Times are in nanoseconds and passed in, so the test waits for nothing. The first call
    // publishes at once, at 40 s.
    uint64_t now = 40 * second;
    state.update_server_data(data, now);
    EXPECT_STREQ(steam_get_rich_presence("server_data").c_str(), "1 6 0 5");
    ASSERT_TRUE(steam_get_server_listing().has_value());
    EXPECT_EQ(steam_get_server_listing()->players, 1);

    // What changes besides the count waits for the interval, however few frames it takes.
    data.network.password = mm_string("tide");
    // The password is set before the first step, yet at 9 s the entry still ends its third field
    // with 0; at 10 s the interval is over and it turns to 1. One nanosecond later the count goes
    // from 1 to 2 and is shown without waiting, and so is its return to 1 at 11 s.
    const struct
    {
        uint64_t at;
        uint32_t players;
        const char* shown;
    } steps[] = {
        {now + 9 * second, 1, "1 6 0 5"},
        {now + 10 * second, 1, "1 6 1 5"},
        // A guest joins and one leaves: shown at once.
        {now + 10 * second + 1, 2, "2 6 1 5"},
        {now + 11 * second, 1, "1 6 1 5"},
    };
    for (const auto& step : steps)
    {
        state.counted_players = step.players;
        state.update_server_data(data, step.at);
        EXPECT_STREQ(steam_get_rich_presence("server_data").c_str(), step.shown) << step.at / second;
        EXPECT_EQ(steam_get_server_listing()->players, int32_t(step.players));
    }
    // Nor again in the same instant.
    data.network.password = mm_string();
    // Same time and same count as the last step, so neither trigger holds, and the removed
    // password still shows as 1.
    state.update_server_data(data, now + 11 * second);
    EXPECT_STREQ(steam_get_rich_presence("server_data").c_str(), "1 6 1 5");

    // A closed session publishes nothing.
    network_set_session_is_open(false);
    // Emptied by hand, so that anything published by the next call would show. The count changed
    // to 3 and 49 s have passed since the last update, which would make an open session publish.
    steam_set_rich_presence("server_data", "");
    state.counted_players = 3;
    state.update_server_data(data, now + 60 * second);
    EXPECT_TRUE(steam_get_rich_presence("server_data").empty());
    steam_api_shutdown();
}

TEST(game_session_load_net, unloading_before_a_frame_frees_what_the_game_states_left_queued)
{
    // A player who leaves while the loading screen still shows: no frame ever ran the game
    // states' GPU work, and the world gives back through the other queue what they made.
    single_player_host host{uint32_t(session_load_world_seed)};
    ASSERT_TRUE(host.steam_ready);
    mm_platform& platform = host.platform;
    c_application_data& data = host.data;
    {
        c_application_state_game state;
        state.scene->workshop_wait_limit_ms = 500;
        state.activate(platform, data);
        on_session_worker([&] { state.load(platform, data); });
        // Makes sure the case is really met: with an empty queue the rest of the test would pass
        // without checking anything.
        ASSERT_GT(state.resource_events_b.queued_count(), 0u);

        // No state switch and no frame came before this, so the creations are still queued when
        // the world queues its releases.
        on_session_worker([&] { state.unload(platform, data); });
        // Under the address sanitizer: no queued creation writes into an object a release
        // already deleted.
        state.after_unload();
        EXPECT_EQ(state.resource_events_a.queued_count(), 0u);
        EXPECT_EQ(state.resource_events_b.queued_count(), 0u);
        // The clean-up may run a creation, but the release of the same texture has to come after
        // it, so the handle ends up empty.
        EXPECT_TRUE(state.scene->tile_layout.island_distance_texture.empty());
    }
}
