#include "support/addon_script_host.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include "engine/foundation/files/mm_file_system.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/addons/c_playlist_list.h"

#include <gtest/gtest.h>

#include <string>

// The game's own rescue mission as the build writes it into its read-only data.

TEST(rescue_mission, loads_from_the_games_data_with_its_locations_boat_and_script)
{
    test_temp_folder user;
    test_scoped_env user_dir("TIDEHOLLOW_USER_DIR", user.path());
    mm_file_system files;
    const mm_string folder("data/missions/rescue_at_sea");
    c_playlist_list list;
    mm_queue<mm_string> wanted;
    wanted.push_back(addon_folder_resolved(folder, addon_store_rom));
    list.load_chosen(files, wanted);
    ASSERT_EQ(list.playlists.size(), 1u);
    const c_playlist& rescue = *list.playlists.get(0);
    EXPECT_STREQ(rescue.name.c_str(), "Rescue at Sea");
    EXPECT_STREQ(rescue.folder_path.c_str(), folder.c_str());
    EXPECT_EQ(rescue.file_store, addon_store_rom);

    ASSERT_EQ(rescue.locations.size(), 2u);
    const c_playlist_location& pier = *rescue.locations.get(0);
    EXPECT_STREQ(pier.name.c_str(), "pier");
    EXPECT_STREQ(pier.tile.c_str(), "data/tiles/island12.xml");
    ASSERT_EQ(pier.components.size(), 2u);
    const c_playlist_location_component& hospital = *pier.components.get(0);
    EXPECT_EQ(hospital.component_type, uint32_t(addon_component_type_zone));
    EXPECT_STREQ(hospital.display_name.c_str(), "hospital");
    const c_playlist_location_component& boat = *pier.components.get(1);
    EXPECT_EQ(boat.component_type, uint32_t(addon_component_type_vehicle));
    EXPECT_STREQ(boat.vehicle_file_name.c_str(), "data/missions/rescue_at_sea/vehicle_1.xml");
    EXPECT_EQ(boat.vehicle_file_store, uint32_t(addon_store_rom));
    mm_string boat_text;
    EXPECT_TRUE(addon_folder_read_text(files, folder, addon_store_rom, "vehicle_1.xml", boat_text));
    EXPECT_FALSE(boat_text.empty());

    const c_playlist_location& adrift = *rescue.locations.get(1);
    EXPECT_STREQ(adrift.name.c_str(), "adrift");
    EXPECT_TRUE(adrift.tile.empty());
    ASSERT_EQ(adrift.components.size(), 2u);
    EXPECT_EQ(adrift.components.get(0)->component_type, uint32_t(addon_component_type_character));
    EXPECT_STREQ(adrift.components.get(0)->display_name.c_str(), "survivor");
    EXPECT_EQ(adrift.components.get(1)->component_type, uint32_t(addon_component_type_object));
    EXPECT_EQ(adrift.components.get(1)->dynamic_object_type, 26u);

    // The script's chunk runs clean and leaves its callbacks.
    auto script = test_addon_script(rescue.script.script_text.c_str(), folder.c_str());
    EXPECT_EQ(test_addon_last_error(*script), "");
    for (const char* callback : {"onCreate", "onTick", "onSpawnAddonComponent", "onPlayerJoin"})
    {
        lua_getglobal(script->lua_state(), callback);
        EXPECT_TRUE(lua_isfunction(script->lua_state(), -1)) << callback;
        lua_pop(script->lua_state(), 1);
    }
}
