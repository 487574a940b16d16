#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "game/script/script_api_tables.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/addon_vehicle_spawn.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "tests/support/addon_script_host.h"
#include "tests/support/joined_host_player.h"
#include "tests/support/kept_log.h"
#include "tests/support/session_journey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The game's own rescue mission, from the build's read-only data, in a running single-player
// session on the journey's world: every script function it calls is the real one.

namespace
{

// What the player's updates carried, over every tick since the last clear.
struct rescue_player_news
{
    struct mark
    {
        uint32_t ui_id;
        uint32_t position_type;
        uint32_t object_id;
    };
    std::vector<mark> marks;
    std::vector<uint32_t> removed_marks;
    std::vector<std::string> notice_titles;
    std::vector<uint32_t> notice_kinds;

    void read(c_network_peer& player)
    {
        if (player.current_update == nullptr)
            return;
        for (c_server_to_client_event* event : player.current_update->events.events)
            if (auto* added = dynamic_cast<c_server_to_client_event_add_map_object*>(event))
                marks.push_back({added->ui_id, added->position_type, added->object_id});
            else if (auto* removed = dynamic_cast<c_server_to_client_event_remove_map_object*>(event))
                removed_marks.push_back(removed->ui_id);
            else if (auto* notice = dynamic_cast<c_server_to_client_event_add_hud_notification*>(event))
            {
                notice_titles.push_back(notice->title.c_str());
                notice_kinds.push_back(notice->notification_type);
            }
    }
};

std::string rescue_value(c_playlist_lua_script& script, const std::string& expression)
{
    script.run(mm_string(("rescue_probe = " + expression).c_str()));
    return test_addon_global(script, "rescue_probe");
}

// The survivor drifts in the open sea within 1.5 km of the hospital's pier, in a cell of the
// world without a tile and at least 150 m in from that cell's edge.
void expect_adrift_off(const c_scene& world, c_playlist_lua_script& script)
{
    const double x = std::stod(rescue_value(script, "g_savedata.rescue.x"));
    const double z = std::stod(rescue_value(script, "g_savedata.rescue.z"));
    const double drift =
        std::stod(rescue_value(script, "(function() local pier = server.getZones('hospital')[1].transform "
                                       "local r = g_savedata.rescue "
                                       "return math.sqrt((r.x - pier[13]) ^ 2 + (r.z - pier[15]) ^ 2) end)()"));
    EXPECT_GE(drift, 150.0);
    EXPECT_LE(drift, 1500.0);
    const c_pseudo_data_tile* tile = world.tile_layout.find_tile_at(x, z);
    EXPECT_TRUE(tile == nullptr || tile->tile_file_name.empty()) << "adrift at " << x << " " << z << " on a tile";
    const double in_x = 500.0 - std::fabs(x - 1000.0 * std::round(x / 1000.0));
    const double in_z = 500.0 - std::fabs(z - 1000.0 * std::round(z / 1000.0));
    EXPECT_GE(std::min(in_x, in_z), 150.0 - 1e-6) << "adrift at " << x << " " << z;
}

} // namespace

TEST(rescue_mission_session_net, runs_a_thousand_ticks_clean_and_pays_once_when_the_survivor_reaches_the_hospital)
{
    // As the program does at its start.
    script_api_register_tables();
    test_kept_log log;
    session_journey session;
    c_application_data& application = session.journey.application;
    application.custom_game.world_seed = journey_world::world_seed;
    application.new_game_playlists.clear();
    application.new_game_playlists.emplace_back()->name =
        addon_folder_resolved(mm_string("data/missions/rescue_at_sea"), addon_store_rom);
    session.setup();
    c_scene& world = *session.journey.scene;
    ASSERT_EQ(world.playlist_scripts.instances.size(), 1u);
    c_playlist_lua_script& script = world.playlist_scripts.instances.get(0)->host;
    ASSERT_EQ(test_addon_last_error(script), "");
    // "onCreate" spawned the pier: its hospital zone and the rescue boat, moored static.
    ASSERT_EQ(rescue_value(script, "#server.getZones('hospital')"), "1");
    ASSERT_EQ(world.vehicle_spawns.records.size(), 1u);
    const c_vehicle_spawn_record& boat = *world.vehicle_spawns.records.get(0);
    EXPECT_TRUE(boat.is_static);
    EXPECT_EQ(std::string(boat.addon_tags.c_str()), std::string("rescue_boat,") + addon_vehicle_moored_tag);

    // The host's own player, listed as its first server tick lists it.
    joined_host_player own(*session.journey.session, *session.journey.player_peer);
    rescue_player_news news;
    session.before_updates_close = [&] { news.read(*session.journey.player_peer); };

    // No survivor drifts while the tutorial runs.
    session.logic->script_operators.tutorial_active = 1;
    for (int i = 0; i < 3; ++i)
        session.tick();
    EXPECT_EQ(rescue_value(script, "g_savedata.rescue.active"), "false");
    EXPECT_TRUE(news.marks.empty());

    // Then the first rescue starts on the next tick, marked and announced.
    session.logic->script_operators.tutorial_active = 0;
    session.tick();
    ASSERT_EQ(rescue_value(script, "g_savedata.rescue.active"), "true");
    ASSERT_EQ(news.notice_titles, std::vector<std::string>{"Rescue at sea"});
    ASSERT_FALSE(news.marks.empty());
    const uint32_t marker = news.marks[0].ui_id;
    expect_adrift_off(world, script);

    const int32_t currency = world.career.currency;
    for (int i = 4; i < 1000; ++i)
        session.tick();
    ASSERT_EQ(test_addon_last_error(script), "");
    EXPECT_EQ(world.career.currency, currency);
    EXPECT_EQ(news.notice_titles.size(), 1u);
    // Once the survivor's object is known the marker follows it.
    const std::string survivor = rescue_value(script, "g_savedata.rescue.survivor_id");
    ASSERT_NE(survivor, "-1");
    EXPECT_EQ(news.marks.back().ui_id, marker);
    EXPECT_EQ(news.marks.back().position_type, 2u);
    EXPECT_EQ(std::to_string(news.marks.back().object_id), survivor);

    // Carried into the hospital.
    ASSERT_TRUE(script.run(mm_string("moved = server.setObjectPos(g_savedata.rescue.survivor_id, "
                                     "server.getZones('hospital')[1].transform)")));
    EXPECT_EQ(test_addon_global(script, "moved"), "true");
    ASSERT_TRUE(session.tick_until([&] { return world.career.currency != currency; }, 10));
    EXPECT_EQ(world.career.currency, currency + 2000);
    EXPECT_EQ(news.notice_titles.back(), "Rescue complete");
    EXPECT_EQ(news.notice_kinds.back(), 4u);
    EXPECT_EQ(news.removed_marks, (std::vector<uint32_t>{marker}));
    // Paid once; the next survivor waits a few minutes.
    for (int i = 0; i < 120; ++i)
        session.tick();
    EXPECT_EQ(world.career.currency, currency + 2000);
    EXPECT_EQ(rescue_value(script, "g_savedata.rescue.completed"), "1");
    EXPECT_EQ(rescue_value(script, "g_savedata.rescue.active"), "false");
    // The rescue boat is still moored there: its file was read.
    EXPECT_EQ(world.vehicle_spawns.records.size(), 1u);
    // Gone, or flagged to go: a record out of every player's reach waits for the world's next purge.
    const dynamic_object_data* left = world.dynamic_objects.find(uint32_t(std::stoul(survivor)));
    EXPECT_TRUE(left == nullptr || left->is_destroyed());
    EXPECT_EQ(test_addon_last_error(script), "");
    // The mission keeps well within what an addon may send a player in a tick.
    EXPECT_EQ(log.count("events for the players dropped"), 0u);
}

// A new game on the Career start island finds its harbour there: the hospital on the pier of
// that island and the rescue boat beside it, and the survivors drift off that pier. On a start
// island without a harbour the mission spawns nothing and waits.
TEST(rescue_mission_session_net, the_harbour_is_on_the_start_island_the_game_starts_on)
{
    script_api_register_tables();
    // The rules are process-wide: the start island is put back for the tests that follow.
    const game_settings kept = game_settings_get();
    struct start_case
    {
        const char* island;
        bool harbour;
    };
    for (const start_case c : {start_case{"data/tiles/arid_island_5_14.xml", true},
                               start_case{"data/tiles/island_15.xml", false}})
    {
        SCOPED_TRACE(c.island);
        session_journey session;
        c_application_data& application = session.journey.application;
        application.custom_game.world_seed = journey_world::world_seed;
        application.new_game_playlists.clear();
        application.new_game_playlists.emplace_back()->name =
            addon_folder_resolved(mm_string("data/missions/rescue_at_sea"), addon_store_rom);
        game_settings_get_game_mode_settings().base_island.assign_c_string(c.island);
        session.setup();
        c_scene& world = *session.journey.scene;
        const c_pseudo_data_tile* start = world.tile_layout.find_tile_at_cell(0, 0);
        ASSERT_NE(start, nullptr);
        ASSERT_STREQ(start->tile_file_name.c_str(), c.island);
        ASSERT_EQ(world.playlist_scripts.instances.size(), 1u);
        c_playlist_lua_script& script = world.playlist_scripts.instances.get(0)->host;
        ASSERT_EQ(test_addon_last_error(script), "");
        session.logic->script_operators.tutorial_active = 0;
        session.tick();
        ASSERT_EQ(test_addon_last_error(script), "");
        if (!c.harbour)
        {
            EXPECT_EQ(rescue_value(script, "#server.getZones('hospital')"), "0");
            EXPECT_TRUE(world.vehicle_spawns.records.empty());
            EXPECT_EQ(rescue_value(script, "g_savedata.rescue.active"), "false");
            continue;
        }
        ASSERT_EQ(rescue_value(script, "#server.getZones('hospital')"), "1");
        const double x = std::stod(rescue_value(script, "server.getZones('hospital')[1].transform[13]"));
        const double z = std::stod(rescue_value(script, "server.getZones('hospital')[1].transform[15]"));
        EXPECT_EQ(world.tile_layout.find_tile_at(x, z), start) << "the hospital at " << x << " " << z;
        ASSERT_EQ(world.vehicle_spawns.records.size(), 1u);
        const mm_vec3_f64& boat = math_mat4_f64_translation(world.vehicle_spawns.records.get(0)->transform);
        EXPECT_LT(std::hypot(boat.x - x, boat.z - z), 30.0) << "the boat at " << boat.x << " " << boat.z;
        ASSERT_EQ(rescue_value(script, "g_savedata.rescue.active"), "true");
        expect_adrift_off(world, script);
        // In the open sea nearest the pier: no cell without a tile round the pier's has its
        // point 150 m in from its edge nearer the pier.
        const double drift = std::hypot(std::stod(rescue_value(script, "g_savedata.rescue.x")) - x,
                                        std::stod(rescue_value(script, "g_savedata.rescue.z")) - z);
        double nearest = 1e9;
        for (int32_t cx = -1; cx <= 1; ++cx)
            for (int32_t cz = -1; cz <= 1; ++cz)
            {
                const c_pseudo_data_tile* cell = world.tile_layout.find_tile_at_cell(cx, cz);
                if (cell != nullptr && !cell->tile_file_name.empty())
                    continue;
                const double in_x = std::clamp(x, cx * 1000.0 - 350.0, cx * 1000.0 + 350.0);
                const double in_z = std::clamp(z, cz * 1000.0 - 350.0, cz * 1000.0 + 350.0);
                nearest = std::min(nearest, std::hypot(in_x - x, in_z - z));
            }
        EXPECT_NEAR(drift, nearest, 1.0);
    }
    game_settings_get() = kept;
}
