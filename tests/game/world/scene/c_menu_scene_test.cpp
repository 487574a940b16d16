/*
 * Checks the menu world's choice of island and its tile loading without a GL context. The first
 * test feeds season flags and draws to the path function and compares the islands it returns with
 * the two lists. The second writes a small tile into a temporary data folder, loads it with and
 * without a tree file beside it, and checks the objects, the trees, the bought state and the
 * refusal of a second load.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/scene/c_menu_scene.h"

#include "support/data_folder.h"
#include "support/tile_file_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

namespace
{

// Trees are stored per cell, so the total is the sum over all cells.
uint32_t menu_scene_tree_count(const c_tree_manager& trees)
{
    uint32_t count = 0;
    for (const tree_cell* cell : trees.cells)
        count += cell->trees.size();
    return count;
}

// A small island for sale: a terminal with a barrier hung on it, a house that stays, and
// the menu camera's two markers.
std::string menu_scene_tile_text()
{
    c_scene_tile_definition tile;
    c_scene_object_interactable* terminal = tile.add_interactable(mm_mat4_f64{});
    terminal->interact_type = c_scene_object_interactable::interact_type_purchase;
    c_scene_object_static_mesh* barrier =
        tile.add_static_mesh(nullptr, nullptr, mm_string("meshes/barrier.mesh"), {10.0, 5.0, 20.0});
    // This link ties the barrier to the terminal, and it is what sets the barrier apart from the
    // house, which has no parent. The barrier is added first, so the test finds it as mesh 0 and
    // the house as mesh 1.
    barrier->parent_id = terminal->id;
    tile.add_static_mesh(nullptr, nullptr, mm_string("meshes/house.mesh"), {-30.0, 4.0, 0.0});
    tile.add_tile_marker({0.0, 40.0, -300.0}, c_scene_object_tile_marker::marker_type_vista_from);
    tile.add_tile_marker({0.0, 10.0, 0.0}, c_scene_object_tile_marker::marker_type_vista_to);
    return tile_file_text(tile);
}

} // namespace

TEST(menu_scene_islands, season_bit_0_shows_one_of_the_two_seasonal_islands_and_otherwise_one_of_the_four_arid_ones)
{
    const std::set<std::string> seasonal(std::begin(menu_scene_seasonal_islands), std::end(menu_scene_seasonal_islands));
    const std::set<std::string> arid(std::begin(menu_scene_arid_islands), std::end(menu_scene_arid_islands));
    EXPECT_EQ(seasonal, (std::set<std::string>{"data/tiles/island_14.xml", "data/tiles/island_26_fishing.xml"}));
    EXPECT_EQ(arid, (std::set<std::string>{"data/tiles/arid_island_3_7.xml", "data/tiles/arid_08.xml",
                                           "data/tiles/arid_10.xml", "data/tiles/arid_13.xml"}));
    // Bit 1 (the December season) changes nothing.
    for (uint32_t flags : {0u, 1u, 2u, 3u})
    {
        SCOPED_TRACE(flags);
        // Flags 1 and 3 have bit 0 set and expect the seasonal islands, 0 and 2 expect the arid
        // ones.
        const std::set<std::string>& expected = (flags & game_settings::season_halloween) != 0 ? seasonal : arid;
        std::set<std::string> seen;
        // The draws include negative numbers and both ends of int, since a plain remainder of a
        // negative draw would be a negative index and INT_MIN has no positive counterpart. The run
        // from 0 to 7 is longer than either list.
        for (int32_t draw : {0, 1, 2, 3, 4, 5, 6, 7, RAND_MAX, INT_MAX, -1, INT_MIN})
        {
            const std::string path = menu_scene_island_path(flags, draw);
            EXPECT_EQ(expected.count(path), 1u) << path << " for draw " << draw;
            seen.insert(path);
        }
        // Each island of the list must have come up at least once, so none is out of reach.
        EXPECT_EQ(seen, expected);
    }
}

// The island's own load, with and without a list of trees beside the tile file.
TEST(menu_scene_islands, a_tile_loads_whole_with_the_trees_of_its_instance_file_and_none_without_one)
{
    struct tree_case
    {
        const char* instances;
        uint32_t trees;
    };
    // A null text means that no instance file is written at all, which must load as zero trees and
    // not as a failure.
    const tree_case cases[] = {
        {nullptr, 0},
        {"<Trees><T><p x=\"1\" y=\"2\" z=\"3\" w=\"1\"/></T><T><p x=\"-40\" y=\"6\" z=\"25\" w=\"0.8\"/></T></Trees>", 2},
    };
    for (const tree_case& c : cases)
    {
        SCOPED_TRACE(c.trees);
        // Each case gets a fresh folder and a fresh world, so the files and the loaded tile of one
        // case cannot reach the other.
        test_data_folder data;
        data.put("rom/data/tiles/bought.xml", menu_scene_tile_text());
        if (c.instances != nullptr)
            data.put("rom/data/tiles/bought_instances.xml", c.instances);
        mm_file_system files;
        c_resource_manager_deferred resources;
        auto world = std::make_unique<c_menu_scene>();
        // The world is used without its init and start, so the physics world that the tile's
        // objects go into is created by hand before loading.
        world->physics.create_world(nullptr, nullptr);

        // A failed load must leave the path empty and must not use up the world's one load: the
        // next call, with a file that exists, has to succeed.
        EXPECT_FALSE(world->load_tile(files, resources, mm_string("data/tiles/missing.xml")));
        EXPECT_TRUE(world->tile_path.empty());
        ASSERT_TRUE(world->load_tile(files, resources, mm_string("data/tiles/bought.xml")));
        EXPECT_STREQ(world->tile_path.c_str(), "data/tiles/bought.xml");

        const c_scene_tile_definition& tile = world->tile;
        EXPECT_EQ(tile.interactables.size(), 1u);
        ASSERT_EQ(tile.meshes.size(), 2u);
        EXPECT_EQ(tile.tile_markers.size(), 2u);
        EXPECT_EQ(menu_scene_tree_count(world->trees), c.trees);

        // Shown as bought: the terminal is off and its barrier is out of sight.
        const c_scene_object_interactable* terminal = tile.interactables.get(0);
        EXPECT_TRUE(terminal->is_purchased);
        EXPECT_FALSE(terminal->is_enabled);
        // Element 13 is the height in the matrix. The barrier was placed at 5 and is moved down by
        // 1000 to -995, while the house, which is not linked to the terminal, stays at 4.
        EXPECT_DOUBLE_EQ(tile.meshes.get(0)->transform.m[13], 5.0 - 1000.0);
        EXPECT_DOUBLE_EQ(tile.meshes.get(1)->transform.m[13], 4.0);

        // One island per world.
        EXPECT_FALSE(world->load_tile(files, resources, mm_string("data/tiles/bought.xml")));
        world->release(files, resources);
    }
}
