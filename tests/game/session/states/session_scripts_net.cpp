#include "game/world/addons/c_playlist.h"
#include "game/world/scene/c_scene.h"
#include "tests/support/addon_script_host.h"
#include "tests/support/session_journey.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Counts its creations and ticks in g_savedata and shows the counts as globals.
const char* const counting_addon = "function onCreate(is_world_create)\n"
                                   "  g_savedata.creates = (g_savedata.creates or 0) + 1\n"
                                   "  creates = g_savedata.creates\n"
                                   "  last_create = is_world_create\n"
                                   "end\n"
                                   "function onTick(game_ticks)\n"
                                   "  g_savedata.ticks = (g_savedata.ticks or 0) + game_ticks\n"
                                   "end\n";

} // namespace

TEST(session_scripts_net, a_new_world_starts_its_addon_saves_its_data_reloads_it_and_resumes_it)
{
    session_journey session;
    c_application_data& application = session.journey.application;
    application.custom_game.world_seed = journey_world::world_seed;
    c_playlist addon;
    addon.name.assign_c_string("Counter");
    addon.script.script_text.assign_c_string(counting_addon);
    ASSERT_TRUE(addon.save(session.platform.file_system, mm_string("data/missions/counter"), 4));
    application.new_game_playlists.clear();
    application.new_game_playlists.emplace_back()->name.assign_c_string("data/missions/counter");

    session.setup();
    c_playlist_script_manager* scripts = &session.journey.scene->playlist_scripts;
    ASSERT_EQ(scripts->instances.size(), 1u);
    c_playlist_lua_script* host = &scripts->instances.get(0)->host;
    EXPECT_EQ(test_addon_global(*host, "creates"), "1");
    EXPECT_EQ(test_addon_global(*host, "last_create"), "true");
    // The first save, written before the first tick, holds the script's data.
    const std::filesystem::path saved =
        std::filesystem::path(session.journey.user_folder()) / "saves/autosave/script_data/0.xml";
    EXPECT_TRUE(std::filesystem::exists(saved));

    for (int i = 0; i < 3; ++i)
        session.tick();
    host->run(mm_string("ticks = g_savedata.ticks"));
    EXPECT_EQ(test_addon_global(*host, "ticks"), "3");
    // A paused world's tick runs no script.
    session.logic->simulation_paused = 1;
    session.tick();
    session.logic->simulation_paused = 0;
    host->run(mm_string("ticks = g_savedata.ticks"));
    EXPECT_EQ(test_addon_global(*host, "ticks"), "3");

    // An admin's reload: the world is saved, then the script comes back with what it saved.
    session.journey.scene->script_reload_requested = 1;
    session.logic->save_requested = 1;
    ASSERT_TRUE(session.tick_until([&] { return session.journey.scene->script_reload_requested == 0; }, 600));
    EXPECT_EQ(test_addon_global(*host, "creates"), "2");
    EXPECT_EQ(test_addon_global(*host, "last_create"), "false");

    // The saved world keeps its one instance and hands it the data saved before the reload.
    application.custom_game.save_name.assign_c_string("autosave");
    session.setup();
    scripts = &session.journey.scene->playlist_scripts;
    ASSERT_EQ(scripts->instances.size(), 1u);
    host = &scripts->instances.get(0)->host;
    EXPECT_EQ(test_addon_global(*host, "creates"), "2");
    EXPECT_EQ(test_addon_global(*host, "last_create"), "false");
}
