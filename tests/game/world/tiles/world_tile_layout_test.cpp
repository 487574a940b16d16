/*
 * Exercises the tile layout in memory: grid arithmetic, placing tiles, searching for tiles and for
 * empty cells, the island distance map, inventories and saved state. Placement looks names up in
 * the library, so a test adds its definitions there before it places anything. Cells are 1000 m
 * wide, centred on multiples of 1000, and run from -128 to 127 on both axes; most expected numbers
 * follow from that. Searches report squared distances.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace
{

// A library of named definitions, without files or GPU geometry.
class world_tile_layout_fixture : public testing::Test
{
protected:
    c_world_tile_layout layout;
    tile_world_services services;

    // Returns the definition inside the new entry so that a test can set further flags on it. The
    // library stores pointers, so the reference stays good while more entries are added.
    c_scene_tile_definition& add_library_tile(const char* file_name, bool island = false, float sea_floor = -6.0f)
    {
        auto* entry = new tile_library_entry;
        entry->file_name = mm_string(file_name);
        entry->definition.is_island = island;
        entry->definition.sea_floor_height = sea_floor;
        layout.library.push_back(entry);
        return entry->definition;
    }

    c_pseudo_data_tile* place(int32_t x, int32_t z, const char* name)
    {
        return layout.place_tile_by_name(services, x, z, mm_string(name), true);
    }

    // The request keeps only a pointer to the generator state, so the caller's variable must live
    // as long as the request is used. Centre and spacing stay at their defaults unless the test
    // sets them.
    placement_request request_near(int32_t min_radius, int32_t max_radius, uint32_t seed, uint32_t& state)
    {
        placement_request request;
        request.services = services;
        request.min_radius = min_radius;
        request.max_radius = max_radius;
        request.tile_file_name = mm_string("data/tiles/rock.xml");
        request.seed = seed;
        request.generator_state = &state;
        return request;
    }
};

} // namespace

TEST(world_tile_layout_grid, world_points_fall_in_the_cell_whose_centre_is_nearest)
{
    // A cell owns its lower edge but not its upper one: -500.0 is still cell 0, while 500.0 is
    // already cell 1. The last row lies just inside cell 127, which ends at 127500.
    struct
    {
        double x, z;
        int32_t cx, cz;
    } const rows[] = {
        {499.9, -500.0, 0, 0}, {500.0, 0.0, 1, 0}, {-500.1, 0.0, -1, 0}, {-500.0, 0.0, 0, 0}, {127499.0, 0.0, 127, 0},
    };
    for (const auto& row : rows)
    {
        mm_vec2_s32 cell = tile_cell_of(row.x, row.z);
        // The grid's z travels in the y of the returned pair, here and in the other functions that
        // return a cell.
        EXPECT_EQ(cell.x, row.cx) << row.x;
        EXPECT_EQ(cell.y, row.cz) << row.z;
    }
    // The grid is not symmetric: -128 is a cell and 128 is not, which makes 256 cells on each
    // axis.
    EXPECT_TRUE(tile_cell_is_on_grid(-128, 127));
    EXPECT_FALSE(tile_cell_is_on_grid(128, 0));
    EXPECT_FALSE(tile_cell_is_on_grid(0, -129));
}

TEST_F(world_tile_layout_fixture, a_new_layout_is_empty_with_its_initial_values)
{
    EXPECT_TRUE(layout.all_cells.empty());
    EXPECT_EQ(layout.seed, 0u);
    EXPECT_EQ(layout.merge_radius, 10.0f);
    EXPECT_EQ(layout.merge_radius_squared, 100.0f);
    // 255 marks a texel that no island has reached; the two opposite corners are read to cover
    // both ends of the map.
    EXPECT_EQ(layout.island_distance_at(-128, -128), 255);
    EXPECT_EQ(layout.island_distance_at(127, 127), 255);
    // A bare record starts at -10, not at the -6 that a tile definition starts with, so a record
    // has to take its height from the definition when an island is placed.
    EXPECT_EQ(tile_island_record{}.sea_floor_height, -10.0f);
}

TEST_F(world_tile_layout_fixture, placed_tiles_are_found_by_point_and_cell_and_keep_their_cell)
{
    add_library_tile("data/tiles/base.xml", true, -20.0f);
    add_library_tile("data/tiles/rock.xml");
    c_pseudo_data_tile* base = place(0, 0, "data/tiles/base.xml");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(layout.find_tile_at(499.9, -500.0), base);
    EXPECT_EQ(layout.find_tile_at(500.0, 0.0), nullptr);
    // Cell 300 is off the grid. The lookup has to answer null for it and not read past the cells
    // it has.
    EXPECT_EQ(layout.find_tile_at_cell(300, 0), nullptr);

    // A second placement on a taken cell keeps the first record as the cell's only one.
    EXPECT_EQ(place(0, 0, "data/tiles/rock.xml"), nullptr);
    EXPECT_EQ(layout.find_tile_at(0.0, 0.0), base);
    EXPECT_EQ(layout.all_cells.size(), 1u);
    EXPECT_TRUE(base->tile_file_name.equals_c_string("data/tiles/base.xml"));

    // A file the library lacks and an off-grid cell place nothing.
    EXPECT_EQ(place(2, 2, "data/tiles/missing.xml"), nullptr);
    // The library does have this file, so only the column 128 can be the reason for the refusal.
    EXPECT_EQ(place(128, 0, "data/tiles/rock.xml"), nullptr);
    EXPECT_EQ(layout.all_cells.size(), 1u);
}

TEST_F(world_tile_layout_fixture, only_islands_add_one_island_record_each)
{
    add_library_tile("data/tiles/island.xml", true, -20.0f);
    add_library_tile("data/tiles/rock.xml");
    place(3, -4, "data/tiles/island.xml");
    place(5, 5, "data/tiles/rock.xml");
    ASSERT_EQ(layout.island_records.size(), 1u);
    const tile_island_record& island = layout.island_records.get(0);
    EXPECT_EQ(island.tile_x, 3);
    EXPECT_EQ(island.tile_z, -4);
    // Island records count four units to a cell: 3 * 4 = 12 and -4 * 4 = -16.
    EXPECT_EQ(island.x, 12.0f);
    EXPECT_EQ(island.z, -16.0f);
    EXPECT_EQ(island.sea_floor_height, -20.0f);

    mm_queue<tile_island_record> collected;
    layout.collect_island_positions(collected);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected.get(0).tile_x, 3);
}

TEST_F(world_tile_layout_fixture, unlock_all_islands_buys_purchasable_tiles)
{
    add_library_tile("data/tiles/shop.xml").is_purchasable = true;
    add_library_tile("data/tiles/rock.xml");
    // Placement reads this flag, so it has to be set before the tiles are placed. It affects
    // purchasable definitions only, as the rock shows.
    services.unlock_all_islands = true;
    EXPECT_TRUE(place(1, 1, "data/tiles/shop.xml")->purchased);
    EXPECT_FALSE(place(2, 1, "data/tiles/rock.xml")->purchased);
}

TEST_F(world_tile_layout_fixture, place_near_a_taken_centre_without_radius_gives_up_at_the_origin)
{
    add_library_tile("data/tiles/rock.xml");
    place(5, 5, "data/tiles/rock.xml");
    uint32_t state = 0;
    // With both radii 0 the centre is the only candidate, and it is taken.
    placement_request request = request_near(0, 0, 77, state);
    request.centre_x = 5;
    request.centre_z = 5;
    mm_vec2_s32 cell = layout.place_tile_near(request);
    // The answer for giving up, (0, 0), is also a valid cell. The unchanged cell count is what
    // shows that nothing was placed there.
    EXPECT_EQ(cell.x, 0);
    EXPECT_EQ(cell.y, 0);
    EXPECT_EQ(layout.all_cells.size(), 1u);
    // Nothing is drawn without a radius.
    EXPECT_EQ(state, 77u);
}

TEST_F(world_tile_layout_fixture, place_near_reaches_one_cell_past_max_radius_and_no_further)
{
    add_library_tile("data/tiles/rock.xml");
    int32_t widest = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed)
    {
        // A new layout for each seed starts without taken cells. Its library is empty, so nothing
        // is placed, but the chosen cell is reported all the same, and that is all this test
        // measures.
        c_world_tile_layout fresh;
        uint32_t state = 0;
        placement_request request = request_near(0, 18, seed, state);
        mm_vec2_s32 cell = fresh.place_tile_near(request);
        widest = std::max({widest, std::abs(cell.x), std::abs(cell.y)});
    }
    // An exact match covers both sides: some seed does reach 19, and none of the 3000 goes past
    // it.
    EXPECT_EQ(widest, 19);
}

TEST_F(world_tile_layout_fixture, place_near_keeps_min_radius_and_spacing_and_repeats_for_a_seed)
{
    add_library_tile("data/tiles/rock.xml");
    place(0, 0, "data/tiles/rock.xml");
    std::set<std::pair<int32_t, int32_t>> chosen;
    uint32_t first_state = 0;
    for (int round = 0; round < 2; ++round)
    {
        // Each round needs its own layout. A tile left by the first round would occupy the chosen
        // cell, and the second round could not pick it again.
        c_world_tile_layout fresh;
        fresh.library.push_back(new tile_library_entry);
        fresh.library.get(0)->file_name = mm_string("data/tiles/rock.xml");
        fresh.place_tile_by_name(services, 0, 0, mm_string("data/tiles/rock.xml"), true);
        uint32_t state = 0;
        placement_request request = request_near(3, 6, 4242, state);
        request.spacing = 2;
        mm_vec2_s32 cell = fresh.place_tile_near(request);
        chosen.insert({cell.x, cell.y});
        // The minimum is checked on the larger of the two axis distances, so (3, 0) and (3, 3)
        // both just meet it.
        EXPECT_GE(std::max(std::abs(cell.x), std::abs(cell.y)), 3);
        ASSERT_NE(fresh.find_tile_at_cell(cell.x, cell.y), nullptr);
        // The generator must also end in the same state, or whatever draws from it next would
        // differ between two runs of one seed.
        if (round == 0)
            first_state = state;
        else
            EXPECT_EQ(state, first_state);
    }
    // The set drops duplicates, so one element means that both rounds chose the same cell.
    EXPECT_EQ(chosen.size(), 1u);

    // A file the library lacks still reports the chosen cell.
    uint32_t state = 0;
    placement_request missing = request_near(1, 3, 9, state);
    missing.tile_file_name = mm_string("data/tiles/missing.xml");
    mm_vec2_s32 cell = layout.place_tile_near(missing);
    // A minimum radius of 1 rules out the centre, so a cell other than (0, 0) is a real choice and
    // not the answer for giving up.
    EXPECT_TRUE(cell.x != 0 || cell.y != 0);
    EXPECT_EQ(layout.find_tile_at_cell(cell.x, cell.y), nullptr);
}

TEST_F(world_tile_layout_fixture, purchased_cells_are_kept_once)
{
    // Both coordinates decide: the repeated (3, -4) is dropped, while (4, -4) is kept although it
    // shares the z.
    layout.add_purchased_cell({3, -4});
    layout.add_purchased_cell({3, -4});
    layout.add_purchased_cell({4, -4});
    EXPECT_EQ(layout.purchased_cells.size(), 2u);
}

TEST_F(world_tile_layout_fixture, nearest_tile_searches_the_square_its_radius_gives)
{
    add_library_tile("data/tiles/rock.xml");
    place(1, 1, "data/tiles/rock.xml");
    place(-3, 0, "data/tiles/rock.xml");
    mm_queue<mm_vec2_s32> none;
    c_pseudo_data_tile* found = nullptr;
    float distance = 0.0f;
    const mm_vec3_f64 origin{0.0, 10.0, 0.0};
    // At 999 m the square holds only the origin's own cell. At 1000 m it takes in the cells from
    // -1 to 1, so the corner tile (1, 1) is found although its centre is about 1414 m away.
    EXPECT_FALSE(layout.find_nearest_tile(origin, mm_string("data/tiles/rock.xml"), 999.0f, none, found, distance));
    ASSERT_TRUE(layout.find_nearest_tile(origin, mm_string("data/tiles/rock.xml"), 1000.0f, none, found, distance));
    EXPECT_EQ(found->x, 1);
    // The distance is squared and includes the height: 1000² + 1000² + 10² = 2000100.
    EXPECT_EQ(distance, 2000100.0f);

    mm_queue<mm_vec2_s32> excluded;
    excluded.push_back({1, 1});
    // With (1, 1) excluded the small square has nothing left, and only 3000 m reaches the tile at
    // x = -3.
    EXPECT_FALSE(layout.find_nearest_tile(origin, mm_string("data/tiles/rock.xml"), 1000.0f, excluded, found, distance));
    ASSERT_TRUE(layout.find_nearest_tile(origin, mm_string("data/tiles/rock.xml"), 3000.0f, excluded, found, distance));
    EXPECT_EQ(found->x, -3);
    // The name is compared with its case, so a capital R finds nothing even with both tiles in
    // reach.
    EXPECT_FALSE(layout.find_nearest_tile(origin, mm_string("data/tiles/Rock.xml"), 3000.0f, none, found, distance));
    // A radius far past the world still ends.
    EXPECT_TRUE(layout.find_nearest_tile(origin, mm_string("data/tiles/rock.xml"), 1.0e30f, none, found, distance));
}

TEST_F(world_tile_layout_fixture, empty_cells_in_range_skip_tiles_and_keep_to_the_ring)
{
    add_library_tile("data/tiles/rock.xml");
    place(1, 0, "data/tiles/rock.xml");
    // An open-ocean record counts as empty.
    layout.create_cell(-1, 0);
    mm_queue<mm_vec2_s32> none;
    mm_vec2_s32 cell;
    float distance = 0.0f;
    const mm_vec3_f64 origin{};
    // The minimum lies above the maximum, so no cell can qualify and the search must report
    // failure.
    EXPECT_FALSE(layout.find_empty_cell_in_range(origin, 2000.0f, 1000.0f, none, cell, distance));
    std::set<std::pair<int32_t, int32_t>> seen;
    // The cell is picked at random among those that fit. The fixed seed makes the 200 draws
    // repeatable, and with so few candidates each should turn up.
    mm_srand(5);
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_TRUE(layout.find_empty_cell_in_range(origin, 1000.0f, 1000.0f, none, cell, distance));
        EXPECT_EQ(distance, 1.0e6f);
        seen.insert({cell.x, cell.y});
    }
    // At exactly 1000 m only the four direct neighbours fit, since diagonals are about 1414 m
    // away. The tile at (1, 0) takes one of them out, which leaves three.
    const std::set<std::pair<int32_t, int32_t>> ring = {{-1, 0}, {0, -1}, {0, 1}};
    EXPECT_EQ(seen, ring);
    // Scripts may pass any distance; the scan still ends.
    EXPECT_TRUE(layout.find_empty_cell_in_range(origin, 0.0f, 1.0e30f, none, cell, distance));
}

TEST(world_tile_layout_names, special_case_names)
{
    for (const char* name : {"data/tiles/arctic_tile_22.xml", "data/tiles/island_41_underwater_mining.xml",
                             "data/tiles/island_37_container_depot.xml", "data/tiles/ice_shelf_3.xml",
                             "data/tiles/volcano_1.xml"})
        EXPECT_TRUE(tile_name_is_special_case(mm_string(name))) << name;
    // Case counts here too: a name that is special with .xml is not special with .XML. An empty
    // name is not special either.
    for (const char* name : {"data/tiles/island_15.xml", "data/tiles/island_41_underwater_mining.XML", ""})
        EXPECT_FALSE(tile_name_is_special_case(mm_string(name))) << name;
}

TEST_F(world_tile_layout_fixture, islands_stamp_the_distance_map_and_shallows_fill)
{
    layout.stamp_island_distance(0, 0);
    // The four texels around the cell's corner point get the lowest value.
    EXPECT_EQ(layout.island_distance_at(0, 0), 52);
    EXPECT_EQ(layout.island_distance_at(-1, -1), 52);
    // On this side the stamp ends at texel 5, which still gets 236; texel 6 keeps its 255.
    EXPECT_EQ(layout.island_distance_at(6, 0), 255);
    EXPECT_EQ(layout.island_distance_at(5, 0), 236);

    // The edge of the world: only texels inside the map change, and nothing else does.
    c_world_tile_layout edge;
    // The stamp is centred on the cell's lower corner, so it reaches five texels up but six down.
    // From 127 the upper part would lie off the map, and on the lower side 121 gets the 236 that
    // texel 5 got above.
    edge.stamp_island_distance(127, 0);
    EXPECT_EQ(edge.island_distance_at(127, 0), 52);
    EXPECT_EQ(edge.island_distance_at(121, 0), 236);
    EXPECT_EQ(edge.island_distance_at(120, 0), 255);

    // A lone island is too small for shallows; the middle of a 3 x 3 group fills.
    add_library_tile("data/tiles/island.xml", true);
    place(-50, 0, "data/tiles/island.xml");
    for (int32_t x = 9; x <= 11; ++x)
        for (int32_t z = 9; z <= 11; ++z)
            place(x, z, "data/tiles/island.xml");
    // The rebuild starts from an empty map and the placed islands. The stamp made by hand at (0,
    // 0) has no island behind it, so that texel returns to 255.
    layout.rebuild_island_distance_map(nullptr);
    EXPECT_EQ(layout.island_distance_at(0, 0), 255);
    EXPECT_EQ(layout.island_distance_at(-50, 0), 52);
    // 32 is below the 52 that is the lowest value of a single stamp, so it can only come from the
    // shallows fill. The texel diagonally outside the group is not filled.
    EXPECT_EQ(layout.island_distance_at(10, 10), 32);
    EXPECT_EQ(layout.island_distance_at(12, 12), 106);
}

TEST(world_tile_inventories, new_stock_is_the_starting_stock_and_found_again)
{
    c_tile_inventory_list list;
    tile_inventory& first = list.get_or_create(5, -3);
    EXPECT_EQ(first.coal, 100u);
    EXPECT_EQ(first.uranium, 0u);
    EXPECT_EQ(first.diesel, 500.0f);
    EXPECT_EQ(first.jet_fuel, 200.0f);
    // get_or_create returns a reference into the list, so the change must show at the next lookup,
    // and that lookup must not restock the record.
    first.coal = 7;
    EXPECT_EQ(list.get_or_create(5, -3).coal, 7u);
    EXPECT_EQ(list.records.size(), 1u);
}

TEST(world_tile_inventories, saved_records_write_what_differs_from_zero_and_read_as_given)
{
    c_tile_inventory_list out_list;
    // Values are compared with zero and not with the starting stock: 500 and 200 are written
    // although new stock has them, while the zero amounts and the cell (0, 0) are left out.
    out_list.records.push_back({{0, 0}, 0, 0, 500.0f, 200.0f});
    mm_document out(mm_document_xml, 1);
    out_list.serialise(out, out.node(out.xml_archive(), mm_string("workbench")));
    EXPECT_EQ(xml_of(out), "<workbench><inventories><i d=\"500\" j=\"200\"/></inventories></workbench>");

    mm_document in(mm_document_xml, 0);
    // The first record has neither a cell nor most amounts; the other two name the same cell.
    ASSERT_TRUE(in.from_string(mm_string("<workbench><inventories><i d=\"12.5\"/><i c=\"3\"><c x=\"2\" y=\"2\"/></i>"
                                         "<i c=\"4\"><c x=\"2\" y=\"2\"/></i></inventories></workbench>")));
    c_tile_inventory_list read;
    read.serialise(in, in.node(in.xml_archive(), mm_string("workbench")));
    ASSERT_EQ(read.records.size(), 3u);
    // What the record leaves out is read as zero, not as the starting stock, so a stock that was
    // used up does not refill on loading.
    const tile_inventory& partial = read.records.get(0);
    EXPECT_EQ(partial.cell.x, 0);
    EXPECT_EQ(partial.coal, 0u);
    EXPECT_EQ(partial.diesel, 12.5f);
    EXPECT_EQ(partial.jet_fuel, 0.0f);
    // Both records for (2, 2) stay in the list, and the lookup takes the first, with coal 3.
    // Nothing is added, because the cell is already known.
    EXPECT_EQ(read.get_or_create(2, 2).coal, 3u);
    EXPECT_EQ(read.records.size(), 3u);
}

TEST(world_tile_layout_state, a_scene_without_seed_reads_zero_and_only_grid_cells_are_discovered)
{
    mm_document in(mm_document_xml, 0);
    ASSERT_TRUE(in.from_string(mm_string("<tiles><discovered_tiles><tile><value x=\"3\" y=\"-2\"/></tile>"
                                         "<tile><value x=\"400\" y=\"0\"/></tile></discovered_tiles></tiles>")));
    c_world_tile_layout layout;
    // Set to something other than zero so that a read which merely left the seed alone would be
    // noticed.
    layout.seed = 9;
    layout.serialise_state(in, in.node(in.xml_archive(), mm_string("tiles")));
    EXPECT_EQ(layout.seed, 0u);
    EXPECT_TRUE(layout.discovered_cells.contains({3, -2}));
    mm_queue<mm_vec2_s32> discovered;
    // The query reaches beyond the grid on each side, and still only the cell on the grid may come
    // back; the one at x = 400 is dropped on reading.
    layout.discovered_cells.query_cells(discovered, {-256, -256}, {256, 256});
    EXPECT_EQ(discovered.size(), 1u);
}
