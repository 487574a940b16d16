/*
 * Checks how trees are sorted into square cells 500 m wide and what the manager derives from them:
 * bounds, orientations, heat, sway and sound volumes. A tree's world position gives its cell key,
 * and the tree is then stored relative to that cell's origin. Heat and the volumes are worked out
 * from the listener's or asker's distance to the trees and from their fire levels.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include "support/kept_log.h"
#include "support/tree_world.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(tree_manager, cell_keys_round_at_the_cell_edges)
{
    struct
    {
        double x;
        // Key k covers 500k - 250 up to but not including 500k + 250, so cell 0 is centred on the
        // origin. -128000 lies in the cell from -128250 to -127750, which is key -256.
        int32_t key;
    } cases[] = {{249.99, 0}, {250.0, 1}, {-250.0, 0}, {-250.01, -1}, {127749.0, 255}, {-128000.0, -256}};
    for (const auto& c : cases)
        EXPECT_EQ(c_tree_manager::cell_key({c.x, 0.0, c.x}).x, c.key) << c.x;
}

TEST(tree_manager, trees_outside_the_index_are_refused)
{
    tree_world world;
    EXPECT_TRUE(world.trees.add_tree(1.0f, {127749.0, 0.0, 0.0}));
    // Keys run from -256 to 255. 127750 would be key 256 and -128250.1 key -257; 1e300 gives a key
    // that fits no int32_t, so it has to be refused as well.
    EXPECT_FALSE(world.trees.add_tree(1.0f, {127750.0, 0.0, 0.0}));
    EXPECT_FALSE(world.trees.add_tree(1.0f, {0.0, 0.0, -128250.1}));
    EXPECT_FALSE(world.trees.add_tree(1.0f, {1.0e300, 0.0, 0.0}));
    // Only the accepted tree made a cell; a refused one leaves none behind.
    EXPECT_EQ(world.trees.cells.size(), 1u);
}

TEST(tree_manager, cells_hold_their_trees_relative_to_the_origin_and_box_them)
{
    tree_world world;
    world.plant({{510.0, 3.0, -20.0}, {700.0, -4.0, 10.0}});
    tree_cell& cell = world.cell_at({510.0, 0.0, 0.0});
    EXPECT_EQ(cell.key_x, 1);
    EXPECT_EQ(cell.trees.size(), 2u);
    EXPECT_FLOAT_EQ(cell.trees.get(0).x, 10.0f);
    EXPECT_FLOAT_EQ(cell.trees.get(1).y, -4.0f);
    EXPECT_DOUBLE_EQ(cell.bounds_min.y, -4.0);
    // The box reaches 10 m above the higher base, 3 + 10, while its lower side is the lowest base,
    // -4.
    EXPECT_DOUBLE_EQ(cell.bounds_max.y, 13.0);
    EXPECT_DOUBLE_EQ(cell.transform.m[12], 500.0);
    EXPECT_EQ(cell.states.size(), 2u);
}

TEST(tree_manager, trees_eight_apart_share_an_orientation)
{
    tree_world world;
    EXPECT_EQ(std::memcmp(&c_tree_manager::orientation(3), &c_tree_manager::orientation(11), sizeof(mm_mat4)), 0);
    EXPECT_NE(std::memcmp(&c_tree_manager::orientation(3), &c_tree_manager::orientation(4), sizeof(mm_mat4)), 0);
    // Only a slight tilt: the trunk stays near upright.
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_GT(c_tree_manager::orientation(i).m[5], 0.99f) << i;
}

TEST(tree_manager, heat_comes_from_burning_trees_within_their_reach)
{
    tree_world world;
    world.plant({{0.0, 0.0, 0.0}, {400.0, 0.0, 0.0}});
    EXPECT_EQ(world.trees.fire_heat_at({0.0, 0.0, 0.0}, 8.0f), 0.0f);
    world.trees.ignite_tree(world.cell_at({0.0, 0.0, 0.0}), 0, 255, nullptr, &world.particles);
    EXPECT_FLOAT_EQ(world.trees.fire_heat_at({0.0, 0.0, 0.0}, 8.0f), 1.0f);
    // Heat falls evenly to zero at the reach: 4 m of 8 leaves one half. The call without a reach
    // gives the same result as one with 8.
    EXPECT_FLOAT_EQ(world.trees.fire_heat({4.0, 0.0, 0.0}), 0.5f);
    EXPECT_EQ(world.trees.fire_heat_at({9.0, 0.0, 0.0}, 8.0f), 0.0f);
    // Half the fire reaches half as far.
    world.cell_at({0.0, 0.0, 0.0}).states.get(0) = 127;
    EXPECT_EQ(world.trees.fire_heat_at({4.5, 0.0, 0.0}, 8.0f), 0.0f);
}

TEST(tree_manager, a_slight_wind_turn_starts_no_sway_blend)
{
    const game_settings::game_mode kept = game_settings_get_game_mode_settings();
    game_settings_get_game_mode_settings().override_wind = true;
    game_settings_get_game_mode_settings().override_weather = true;
    c_scene_weather weather;
    weather.wind_factor = 0.5f;
    tree_world world;
    tree_update_args args = world.args();
    args.weather = &weather;

    weather.override_wind_dir = 0.1f;
    world.trees.update(args);
    // 1 means that no blend is running; a new one starts at 0.01 and gains 0.01 with each update.
    EXPECT_EQ(world.trees.sway_blend, 1.0f);
    EXPECT_NEAR(world.trees.wind.x, 0.5 * -std::sin(0.1), 1e-6);

    weather.override_wind_dir = 0.2f;
    world.trees.update(args);
    EXPECT_FLOAT_EQ(world.trees.sway_blend, 0.01f);
    EXPECT_NEAR(world.trees.sway_direction_target.x, -std::sin(0.2), 1e-6);
    // No new direction is taken until the blend is through.
    weather.override_wind_dir = 2.0f;
    // 0.01 and 98 further steps make 0.99, so the blend is still running and the turn to 2.0 has
    // to wait. The two updates after the check finish it and let the new direction in.
    for (int i = 0; i < 98; ++i)
        world.trees.update(args);
    EXPECT_NEAR(world.trees.sway_direction_target.x, -std::sin(0.2), 1e-6);
    world.trees.update(args);
    world.trees.update(args);
    EXPECT_NEAR(world.trees.sway_direction_target.x, -std::sin(2.0), 1e-6);
    game_settings_get_game_mode_settings() = kept;
}

TEST(tree_manager, a_tile_adds_its_trees_and_logs_those_outside_once)
{
    test_kept_log log;
    tree_world world;
    mm_queue<mm_vec4> tile_trees;
    tile_trees.push_back({10.0f, 2.0f, 20.0f, 1.5f});
    tile_trees.push_back({900.0f, 0.0f, 0.0f, 1.0f});
    tile_trees.push_back({100.0f, 0.0f, 0.0f, 1.0f});
    // Tiles are 1000 m wide: tile (1, -2) starts at (1000, -2000), which puts the first tree at
    // (1010, -1980), in cell (2, -4). The result is the number of trees refused.
    EXPECT_EQ(world.trees.add_tile_trees(1, -2, tile_trees), 0u);
    const tree_cell& cell = world.cell_at({1010.0, 0.0, -1980.0});
    EXPECT_EQ(cell.key_x, 2);
    EXPECT_EQ(cell.key_z, -4);
    EXPECT_FLOAT_EQ(cell.trees.get(0).scale, 1.5f);
    EXPECT_FLOAT_EQ(cell.trees.get(0).x, 10.0f);

    // This tile starts at 127000, so only the tree at 900 passes the limit of 127750.
    EXPECT_EQ(world.trees.add_tile_trees(127, 0, tile_trees), 1u);
    EXPECT_EQ(log.count("outside the tree cells"), 1u);
}

TEST(tree_manager, the_forest_is_heard_from_its_fires_and_nearest_trees)
{
    tree_world world;
    world.plant({{0.0, 0.0, 0.0}, {30.0, 0.0, 0.0}});
    struct
    {
        double x;
        // Up to 5 m from the nearest tree the full 0.5 passed in is heard. 27.5 m is midway
        // between 5 and 50, and one half squared times 0.5 is 0.125.
        float rustle;
    } cases[] = {{-3.0, 0.5f}, {-5.0, 0.5f}, {-27.5, 0.125f}, {-51.0, 0.0f}};
    for (const auto& c : cases)
    {
        world.trees.update_forest_volumes({c.x, 0.0, 0.0}, 0.5f);
        EXPECT_NEAR(world.trees.rustle_volume, c.rustle, 1e-5f) << c.x;
        EXPECT_EQ(world.trees.fire_volume, 0.0f);
    }
    // Burnt trees no longer rustle; a fire within reach is heard by its heat squared.
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    cell.states.get(0) = tree_state::burnt;
    world.trees.ignite_tree(cell, 0, 255, nullptr, &world.particles);
    world.trees.update_forest_volumes({-50.0, 0.0, 0.0}, 0.5f);
    EXPECT_EQ(world.trees.rustle_volume, 0.0f);
    // The heat 50 m from a full fire is 0.5 here, and its square is 0.25.
    EXPECT_NEAR(world.trees.fire_volume, 0.25f, 1e-5f);
}
