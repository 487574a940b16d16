/*
 * Loads the rescue addon from the game's read-only data through the playlist list, asking for this
 * one addon only. The first test follows the loaded record down to its locations, components, boat
 * files and script callbacks. The second takes the same piers, loads the tile each one names and
 * works out whether the moored boat would block boats launched from the dock. Both redirect the
 * user folder to a temporary one before any file is read.
 */
#include "support/addon_script_host.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/addons/c_playlist_list.h"
#include "game/world/addons/spawn_addon_component.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "tools/open_boat_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

// The game's own rescue mission as the build writes it into its read-only data.

TEST(rescue_mission, loads_from_the_games_data_with_its_locations_boat_and_script)
{
    test_temp_folder user;
    test_scoped_env user_dir("TIDEHOLLOW_USER_DIR", user.path());
    mm_file_system files;
    const mm_string folder("data/missions/rescue_at_sea");
    c_playlist_list list;
    mm_queue<mm_string> wanted;
    // The list is asked for the resolved form of the folder, which includes the store, while the
    // loaded playlist still carries the plain folder path, as checked below.
    wanted.push_back(addon_folder_resolved(folder, addon_store_rom));
    list.load_chosen(files, wanted);
    ASSERT_EQ(list.playlists.size(), 1u);
    const c_playlist& rescue = *list.playlists.get(0);
    EXPECT_STREQ(rescue.name.c_str(), "Rescue at Sea");
    EXPECT_STREQ(rescue.folder_path.c_str(), folder.c_str());
    EXPECT_EQ(rescue.file_store, addon_store_rom);

    // A pier on each start island with a harbour, the Career start first, each with its boat
    // in the file the game reads for it, "vehicle_<component id>.xml", and its hospital.
    ASSERT_EQ(rescue.locations.size(), 3u);
    for (const auto& [index, tile] : {std::pair{0u, "data/tiles/arid_island_5_14.xml"},
                                      std::pair{1u, "data/tiles/island12.xml"}})
    {
        SCOPED_TRACE(tile);
        c_playlist_location& pier = *list.playlists.get(0)->locations.get(index);
        EXPECT_STREQ(pier.name.c_str(), "pier");
        EXPECT_STREQ(pier.tile.c_str(), tile);
        ASSERT_EQ(pier.components.size(), 2u);
        // Not const, because the call that names the vehicle file works on this component before
        // its file name is used.
        c_playlist_location_component& boat = *pier.components.get(0);
        EXPECT_EQ(boat.component_type, uint32_t(addon_component_type_vehicle));
        // Named as the spawn names it.
        addon_component_name_vehicle_file(boat, rescue);
        mm_string boat_text;
        // The reader answers true when it fails.
        EXPECT_FALSE(files.read_text(mm_file_path(mm_file_root_rom, boat.vehicle_file_name), boat_text))
            << boat.vehicle_file_name.c_str();
        EXPECT_FALSE(boat_text.empty());
        const c_playlist_location_component& hospital = *pier.components.get(1);
        EXPECT_EQ(hospital.component_type, uint32_t(addon_component_type_zone));
        EXPECT_STREQ(hospital.display_name.c_str(), "hospital");
    }

    const c_playlist_location& adrift = *rescue.locations.get(2);
    EXPECT_STREQ(adrift.name.c_str(), "adrift");
    // The survivor's location belongs to no tile, unlike the piers, so its place has to come from
    // whoever spawns it.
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
        // A missing callback pushes nil, so the check fails with its name and the pop still
        // balances the stack.
        lua_getglobal(script->lua_state(), callback);
        EXPECT_TRUE(lua_isfunction(script->lua_state(), -1)) << callback;
        lua_pop(script->lua_state(), 1);
    }
}

// A boat launched at a harbour's boat workbench has open water ahead: the rescue boat, which
// stays put until boarded, is moored nowhere in the lane before the workbench's area, whose
// boats point their bows along its +z.
TEST(rescue_mission, the_moored_rescue_boat_stands_clear_of_the_boat_workbenchs_lane)
{
    test_temp_folder user;
    test_scoped_env user_dir("TIDEHOLLOW_USER_DIR", user.path());
    mm_file_system files;
    c_playlist_list list;
    mm_queue<mm_string> wanted;
    wanted.push_back(addon_folder_resolved(mm_string("data/missions/rescue_at_sea"), addon_store_rom));
    list.load_chosen(files, wanted);
    ASSERT_EQ(list.playlists.size(), 1u);
    // The layout's measures are scaled by 0.25 to match the units of the tile's positions.
    constexpr double boat_width = double(open_boat_layout::boat_width) * 0.25;
    constexpr double boat_length = double(open_boat_layout::boat_length) * 0.25;
    for (const uint32_t index : {0u, 1u})
    {
        const c_playlist_location& pier = *list.playlists.get(0)->locations.get(index);
        SCOPED_TRACE(pier.tile.c_str());
        c_scene_tile_definition tile;
        ASSERT_TRUE(tile.load_file(files, pier.tile, false, 0));
        // The dock is the edit area that lies below y = 0. If several do, the last one is taken;
        // if none does, the assertion after the loop ends the test before the pointer is used.
        const c_scene_object_edit_grid* dock = nullptr;
        for (c_scene_object_edit_grid* area : tile.edit_areas)
            if (area->get_position().y < 0.0)
                dock = area;
        ASSERT_NE(dock, nullptr);
        const mm_mat4_f64 moored = math_mat4_f64_from_mat4(pier.components.get(0)->spawn_transform);
        const mm_vec3_f64 stern = math_mat4_f64_translation(moored);
        // The boat's own position counts as its stern, and the bow lies one boat length further
        // along the boat's own +z, so the mooring's rotation decides where the bow ends up.
        const mm_vec3_f64 bow = math_mat4_f64_transform_point(moored, {0.0, 0.0, boat_length});
        for (const mm_vec3_f64& end : {stern, bow})
        {
            // In the dock's own frame x runs across the lane and z along it, however the dock is
            // turned within the tile.
            const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(dock->transform, end);
            // The lane is half the area's width plus one boat width to either side. With a size.x
            // of 10 and a boat width of 2, an end is in the lane while its x is less than 5 + 2 =
            // 7 from the centre.
            const bool in_lane = std::abs(local.x) < double(dock->size.x) * 0.5 + boat_width;
            // Counted from the area's rear edge, so the area itself belongs to the lane and there
            // is no far limit. With a size.z of 20, anything beyond z = -10 is ahead.
            const bool ahead = local.z > -double(dock->size.z) * 0.5;
            // Only both conditions together fail: the boat may lie beside the lane, or behind the
            // area.
            EXPECT_FALSE(in_lane && ahead) << "the rescue boat's end at " << end.x << " " << end.z;
        }
    }
}
