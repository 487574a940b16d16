/*
 * Runs the whole world generation on small libraries of empty tiles and looks at which tile ends
 * up in which cell. A library must be filled before generation, since the tests find only tiles it
 * lists. The results are read into a map keyed by cell, which makes two worlds comparable whatever
 * order their cells were made in. The last test case covers the difference between a new world and
 * a restored one.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace
{

using world_gen_cells = std::map<std::pair<int32_t, int32_t>, std::string>;

void world_gen_library(c_world_tile_layout& layout, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        auto* entry = new tile_library_entry;
        entry->file_name = mm_string("data/tiles/").concat_c_string(name).concat_c_string(".xml");
        entry->definition.is_island = true;
        layout.library.push_back(entry);
    }
}

// The list has static lifetime, and so does the array behind it, so every test here can read it
// safely at run time.
const std::initializer_list<const char*> world_gen_named = {
    "island12", "island_15", "island11", "arctic_tile_22", "arctic_tile_32", "island_33_tile_04", "island_36_oil_refinery",
    "oil_rig_playerbase", "track_straight", "track_bridge_straight", "arctic_island_shipbreaking",
    "island_2", "arid_01", "ice_shelf_01_rot_0", "island_42_volcano_tile_22", "island_42_volcano_tile_11"};

world_gen_cells world_gen_run(c_world_tile_layout& layout, uint32_t seed, const char* base)
{
    mm_file_system files;
    tile_world_services services;
    // The null argument is the source registry, so these runs have nowhere to put reservoirs; the
    // final true asks for a new world.
    layout.generate_world(files, nullptr, seed, mm_string(base), services, nullptr, true);
    world_gen_cells cells;
    for (const c_pseudo_data_tile* record : layout.all_cells)
        cells[{record->x, record->z}] = record->tile_file_name.c_str();
    return cells;
}

} // namespace

TEST(world_generate, one_seed_gives_one_world_with_its_fixed_arctic_centre)
{
    for (uint32_t seed : {1u, 20261214u})
    {
        c_world_tile_layout first;
        world_gen_library(first, world_gen_named);
        c_world_tile_layout second;
        world_gen_library(second, world_gen_named);
        world_gen_cells a = world_gen_run(first, seed, "");
        EXPECT_EQ(a, world_gen_run(second, seed, ""));
        ASSERT_EQ(first.island_records.size(), second.island_records.size());
        EXPECT_EQ(first.coastal_cells.size(), second.coastal_cells.size());

        // Indexing adds an empty name for a cell that is absent, so a missing tile fails as a
        // mismatch. It also changes the map, which is why the two worlds are compared first. The
        // extra parentheses keep the comma in the braces from splitting the macro's arguments.
        EXPECT_EQ((a[{-29, 90}]), "data/tiles/arctic_tile_22.xml");
        EXPECT_EQ((a[{0, 0}]), "data/tiles/island12.xml");
        EXPECT_EQ((a[{0, -1}]), "data/tiles/island11.xml");
        int32_t bases = 0;
        for (const auto& [cell, name] : a)
            bases += name == "data/tiles/oil_rig_playerbase.xml";
        EXPECT_EQ(bases, 1);
    }
}

TEST(world_generate, a_named_base_island_stands_at_the_origin_and_again_elsewhere)
{
    c_world_tile_layout layout;
    world_gen_library(layout, world_gen_named);
    // The base is given as the full file name, as stored in the library entry, not as the short
    // name used to fill the library.
    world_gen_cells cells = world_gen_run(layout, 77, "data/tiles/island_15.xml");
    EXPECT_EQ((cells[{0, 0}]), "data/tiles/island_15.xml");
    int32_t copies = 0;
    for (const auto& [cell, name] : cells)
        copies += name == "data/tiles/island_15.xml";
    // One copy is the base at the origin, the other is the tile's placement elsewhere, which
    // choosing it as base does not cancel.
    EXPECT_EQ(copies, 2);
}

TEST(world_generate, exactly_256_fillers_land_on_free_cells)
{
    c_world_tile_layout layout;
    // Names that generation places at fixed cells, such as island12, are left out on purpose of
    // the count: without an entry they add no cell, and the total stays 256 + 1.
    world_gen_library(layout, {"island_2", "island_4", "island_14", "island_16", "island_19", "island_20", "island_21",
                               "island_22", "island_23", "wind_turbine", "arid_01", "arid_02", "arid_03", "arid_04",
                               "arid_05", "arid_06", "arid_07", "arid_08", "arid_09", "arid_10", "arid_11", "arid_12",
                               "arid_13", "arid_14"});
    world_gen_run(layout, 5, "");
    // The fillers and the one seeded wind turbine; nothing else is in the library.
    EXPECT_EQ(layout.all_cells.size(), 257u);
}

TEST(world_generate, a_new_world_seeds_reservoirs_and_a_restored_one_its_purchases)
{
    c_world_tile_layout fresh;
    world_gen_library(fresh, world_gen_named);
    mm_file_system files;
    tile_world_services services;
    c_world_source_registry sources;
    fresh.generate_world(files, nullptr, 9, mm_string(""), services, &sources, true);
    // More than five means that random reservoirs were seeded too, beyond the player base's and
    // the four fixed ones.
    EXPECT_GT(sources.oil_deposits.size(), 5u);

    c_world_tile_layout restored;
    world_gen_library(restored, world_gen_named);
    // Purchases are recorded before generation, while the layout has no tiles yet; the tile placed
    // at the cell later must come out marked as purchased.
    restored.add_purchased_cell({0, 0});
    restored.add_purchased_cell({3, 3});
    c_world_source_registry untouched;
    // A real registry is passed here, so its staying empty shows that the false flag, and not a
    // null pointer, holds the seeding back.
    restored.generate_world(files, nullptr, 9, mm_string(""), services, &untouched, false);
    EXPECT_TRUE(restored.find_tile_at_cell(0, 0)->purchased);
    EXPECT_TRUE(untouched.oil_deposits.empty());
}
