/*
 * Checks that the same seed gives the same initial loot, and that two tiles with identical markers
 * get identical loot. Each run builds a fresh layout with two marked cells, spawns into an empty
 * store and copies the records into tuples that outlive it. The test then uses height and position
 * to split them into loot on the two tiles and loot on open water.
 */
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace
{

void initial_loot_add_markers(c_pseudo_data_tile& record)
{
    // Offsets are relative to the cell's centre, with cells 1000 apart: the first marker lands at
    // (-100, 50) in cell (0, 0) and at (6900, -2950) in cell (7, -3).
    const double offsets[][2] = {{-100.0, 50.0}, {200.0, -30.0}, {10.0, 300.0}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        tile_map_marker* marker = record.map_markers.emplace_back();
        math_mat4_f64_translation(marker->transform) = {record.x * 1000.0 + offsets[i][0], 2.0,
                                                        record.z * 1000.0 + offsets[i][1]};
        marker->kind = 5;
        marker->value = int32_t(i) + 1;
    }
    // A marker of another kind is never a loot place.
    tile_map_marker* other = record.map_markers.emplace_back();
    other->kind = 4;
}

using initial_loot_dump = std::vector<std::tuple<double, double, double, int32_t, int32_t>>;

initial_loot_dump initial_loot_run(uint32_t seed)
{
    c_world_tile_layout layout;
    layout.seed = seed;
    initial_loot_add_markers(*layout.create_cell(0, 0));
    initial_loot_add_markers(*layout.create_cell(7, -3));
    dynamic_object_store objects;
    layout.spawn_initial_loot(objects);
    initial_loot_dump dump;
    for (const dynamic_object_data* loot : objects.records)
    {
        const mm_vec3_f64& p = math_mat4_f64_translation(loot->transform);
        dump.emplace_back(p.x, p.y, p.z, int32_t(loot->type), loot->loot_type);
    }
    return dump;
}

} // namespace

TEST(initial_loot, tiles_fill_the_same_markers_and_open_water_gets_a_tenth)
{
    for (uint32_t seed : {3u, 100u, 7777u})
    {
        initial_loot_dump dump = initial_loot_run(seed);
        EXPECT_EQ(dump, initial_loot_run(seed));
        // Multisets ignore the order of spawning but still count two loots on one marker as two.
        std::multiset<std::tuple<double, double, int32_t>> at_origin;
        std::multiset<std::tuple<double, double, int32_t>> at_other;
        uint32_t open_water = 0;
        for (const auto& [x, y, z, type, loot_type] : dump)
        {
            EXPECT_EQ(type, 24);
            // Markers stand at exactly y = 2, so any other height counts as open-water loot.
            if (y == 2.0 && std::abs(x) < 500.0 && std::abs(z) < 500.0)
                at_origin.insert({x, z, loot_type});
            else if (y == 2.0)
                at_other.insert({x - 7000.0, z + 3000.0, loot_type});
            else
            {
                ++open_water;
                EXPECT_TRUE(loot_type == 0 || loot_type == 1);
            }
        }
        EXPECT_LE(at_origin.size(), 2u);
        EXPECT_EQ(at_origin, at_other) << seed;
        // About one cell in ten of the 129 x 129 gets loot.
        EXPECT_GT(open_water, 1000u);
        // 129 x 129 is 16641 cells, so a tenth is about 1664; the bounds leave room for the spread
        // between seeds.
        EXPECT_LT(open_water, 2400u);
    }
}
