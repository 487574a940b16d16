/*
 * Generates a world from one fixed seed and checks two results: which tile file stands in which
 * cell, and which stations the track joins. The helper world does its work in the constructor: it
 * loads the tile library, generates the layout with its own rail network handed over through the
 * services, then merges close nodes. The tests then read that state. The first compares cells,
 * tallies of file names and library entries; the second walks the rail graph by node index.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/rails/c_rail_network.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/generation/rail_network_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The whole world built from the tiles the world generator wrote into "rom/": every name the
// layout places has its file, and the railway's lines run from station to station.

namespace
{

// Members are destroyed in reverse order, so the layout goes before the file system and the
// resource manager it was loaded with.
struct world_layout_test_world
{
    c_resource_manager_deferred resources;
    mm_file_system files;
    c_world_tile_layout layout;
    c_rail_network rails;
    c_world_source_registry sources;

    explicit world_layout_test_world(uint32_t seed)
    {
        // The library is loaded before generation, because a placement whose name has no entry
        // there would be skipped.
        layout.load_tile_library(files, resources);
        tile_world_services services;
        services.rails = &rails;
        layout.generate_world(files, nullptr, seed, mm_string(""), services, &sources, true);
        // The merge waits until generation has put its track into the network. The node indices
        // used by the searches below are those left after it.
        rails.merge_close_nodes();
    }

    std::string name_at(int32_t x, int32_t z) const
    {
        // A cell without a record gives an empty string, so a missing tile shows up as a wrong
        // name in the comparison and not as a null dereference.
        const c_pseudo_data_tile* record = layout.find_tile_at_cell(x, z);
        return record != nullptr ? record->tile_file_name.c_str() : "";
    }

    // The rail node nearest the middle of a cell at rail height, within 2 m; -1 without one.
    int32_t station_node(int32_t x, int32_t z) const
    {
        // Takes the first node in index order that lies within 2 m on x and z; height plays no
        // part. Cells are 1000 m wide with their middle at the multiple, so cell (-3, -25) is
        // searched around x = -3000, z = -25000.
        for (uint32_t i = 0; i < rails.nodes.size(); ++i)
        {
            const mm_vec3_f64& p = rails.nodes.at(i)->position;
            if (std::hypot(p.x - 1000.0 * x, p.z - 1000.0 * z) < 2.0)
                return int32_t(i);
        }
        return -1;
    }

    std::set<uint32_t> reachable_from(uint32_t start) const
    {
        // A flood fill along the edges in their stored direction. A node is pushed just when its
        // insertion into the set is new, so loops in the track end the walk instead of repeating
        // it. The start counts as reached.
        std::set<uint32_t> seen{start};
        std::vector<uint32_t> open{start};
        while (!open.empty())
        {
            const uint32_t at = open.back();
            open.pop_back();
            for (const c_rail_edge& edge : rails.nodes.at(at)->edges)
                if (seen.insert(edge.target).second)
                    open.push_back(edge.target);
        }
        return seen;
    }
};

std::string world_layout_test_file(const std::string& name)
{
    // Gives the same form as the records' tile_file_name, so "island12" becomes
    // "data/tiles/island12.xml" and the strings can be compared directly.
    return "data/tiles/" + name + ".xml";
}

} // namespace

TEST(world_generator_layout, every_fixed_placement_and_named_cell_finds_its_file)
{
    world_layout_test_world world(1214);
    struct named_cell
    {
        const char* name;
        int32_t x, z;
    };
    // The names carry their cells. In a block, the first digit counts rows down from the highest z
    // and the second counts columns up in x: island_33_tile_11 is at (-21, -3), tile_12 at (-20,
    // -3), tile_21 at (-21, -4). In the grid groups a fixed offset applies: mega_island_12_6 is at
    // (12 - 8, 6 - 12) = (4, -6), and arid_island_3_7 at (3 - 24, 7 - 40) = (-21, -33).
    const named_cell fixed[] = {
        {"island12", 0, 0}, {"island11", 0, -1},
        {"island_33_tile_11", -21, -3}, {"island_33_tile_12", -20, -3}, {"island_33_tile_13", -19, -3},
        {"island_33_tile_21", -21, -4}, {"island_33_tile_22", -20, -4}, {"island_33_tile_23", -19, -4},
        {"island_33_tile_31", -21, -5}, {"island_33_tile_32", -20, -5}, {"island_33_tile_33", -19, -5},
        {"island_33_tile_03", -19, -2}, {"island_33_tile_04", -18, -2}, {"island_33_tile_05", -17, -2},
        {"island_33_tile_06", -16, -2}, {"island_33_tile_07", -15, -2}, {"island_33_tile_08", -14, -2},
        {"island_33_tile_09", -13, -2}, {"island_33_tile_end", -13, -3}, {"island_33_tile_end_1", -12, -3},
        {"island_33_tile_end_2", -12, -4},
        {"arctic_tile_11", -30, 91}, {"arctic_tile_12_oilrig", -29, 91}, {"arctic_tile_13", -28, 91},
        {"arctic_tile_21", -30, 90}, {"arctic_tile_22", -29, 90}, {"arctic_tile_23", -28, 90},
        {"arctic_tile_31", -30, 89}, {"arctic_tile_32", -29, 89}, {"arctic_tile_33", -28, 89},
        {"arctic_island_playerbase", -31, 91},
        // Stations of the railway and start locations of a new game in the grid groups.
        {"mega_island_0_4", -8, -8}, {"mega_island_8_0", 0, -12}, {"arid_island_21_15", -3, -25},
        {"mega_island_12_6", 4, -6}, {"mega_island_15_2", 7, -10}, {"mega_island_2_6", -6, -6},
        {"mega_island_9_8", 1, -4}, {"arid_island_5_14", -19, -26}, {"arid_island_7_5", -17, -35},
        {"arid_island_8_15", -16, -25}, {"arid_island_19_11", -5, -29}, {"arid_island_26_14", 2, -26},
        {"arid_island_6_7", -18, -33}, {"arid_island_11_14", -13, -26}, {"arid_island_12_10", -12, -30},
        {"arid_island_24_3", 0, -37}, {"arid_island_3_7", -21, -33},
    };
    for (const named_cell& cell : fixed)
        EXPECT_EQ(world.name_at(cell.x, cell.z), world_layout_test_file(cell.name)) << cell.x << " " << cell.z;

    // The random placements each land once, the volcano block around its middle.
    std::map<std::string, int> placed;
    // Tallies by file name. Looking up a name that was never placed creates a count of 0, which
    // then fails the checks below.
    for (const c_pseudo_data_tile* record : world.layout.all_cells)
        ++placed[record->tile_file_name.c_str()];
    for (const char* name :
         {"island_15", "test_tile", "island_13", "oil_rig", "island_17", "island_18", "island_24", "island_25",
          "island_26_fishing", "island_27_airbase", "island_28_windfarm", "island_29_playerbase_submarine",
          "island_30_playerbase_boat", "island_31_playerbase_combo", "island_32_playerbase_heli",
          "oil_rig_playerbase", "island_34_military", "island_35_seafort", "island_36_oil_refinery",
          "island_38_lighthouse", "island_39_observatory", "oil_rig_medium", "island_43_multiplayer_base",
          "arctic_island_survey", "island_42_volcano_tile_22", "seabed_island_14", "seabed_cave_system",
          "seabed_shipwreck", "seabed_shipwreck_02"})
        EXPECT_GE(placed[world_layout_test_file(name)], 1) << name;
    // The eight tiles around the volcano's middle must occur exactly once; the middle, tile_22, is
    // in the list above.
    for (const char* ring : {"11", "12", "13", "21", "23", "31", "32", "33"})
        EXPECT_EQ(placed[world_layout_test_file(std::string("island_42_volcano_tile_") + ring)], 1) << ring;

    // Every filler name, ice shelf and piece of track the layout may ask for is in the
    // library, so nothing is skipped for want of a file.
    for (const char* name : {"island_2", "island_4", "island_14", "island_16", "island_19", "island_20", "island_21",
                             "island_22", "island_23", "wind_turbine"})
        EXPECT_NE(world.layout.find_library_entry(mm_string(world_layout_test_file(name).c_str())), nullptr) << name;
    for (int k = 1; k <= 14; ++k)
    {
        char name[32];
        std::snprintf(name, sizeof name, "data/tiles/arid_%02d.xml", k);
        EXPECT_NE(world.layout.find_library_entry(mm_string(name)), nullptr) << name;
    }
    // Twelve shelves in four rotations make 48 names, such as ice_shelf_07_rot_2.
    for (int n = 1; n <= 12; ++n)
        for (int q = 0; q < 4; ++q)
        {
            char name[64];
            std::snprintf(name, sizeof name, "data/tiles/ice_shelf_%02d_rot_%d.xml", n, q);
            EXPECT_NE(world.layout.find_library_entry(mm_string(name)), nullptr) << name;
        }
    mm_queue<rail_track_piece> table;
    // The table is filled against this world's library, so a null entry on a piece marked as
    // placed means its tile was not found there.
    rail_build_track_piece_table(table, world.layout);
    for (const rail_track_piece& piece : table)
        if (piece.is_placed != 0)
        {
            EXPECT_NE(piece.library_entry, nullptr) << piece.name.c_str();
        }
    // Some settlements among the fillers bring their wind turbines.
    bool settlement = false;
    // One record of this type anywhere in the world is enough; the type is looked at, not the file
    // name.
    for (const c_pseudo_data_tile* record : world.layout.all_cells)
        settlement = settlement || record->tile_type == e_tile_type_rezoduzuru;
    EXPECT_TRUE(settlement);
}

TEST(world_generator_layout, the_railway_lines_join_their_stations)
{
    world_layout_test_world world(1214);
    // Stops the test early when generation gave hardly any track, before the separate lines are
    // looked at.
    ASSERT_GT(world.rails.nodes.size(), 100u);
    // The lines of the network: from the arctic down to the mainland's north station, the
    // Razidi islands' south station to the arid station, the mainland's end to West Razidi.
    const std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> joined[] = {
        {{-29, 89}, {-18, -2}}, {{0, -12}, {-3, -25}}, {{-12, -4}, {-8, -9}}};
    for (const auto& [from, to] : joined)
    {
        SCOPED_TRACE(std::to_string(from.first) + " " + std::to_string(from.second));
        // The -1 for a missing station has to be caught before the casts below, where it would
        // turn into a huge node index. A failed assertion ends the whole test, so later lines are
        // then not tried.
        const int32_t a = world.station_node(from.first, from.second);
        const int32_t b = world.station_node(to.first, to.second);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        // Reachability is tested one way, from the first station of the pair to the second.
        EXPECT_EQ(world.reachable_from(uint32_t(a)).count(uint32_t(b)), 1u);
    }
}
