#include "tools/world_generator/world_gen_families.h"
#include "tools/world_generator/world_gen_rails.h"

#include "game/world/tiles/e_tile_type.h"

namespace world_gen
{

namespace
{

// A start location: a yard levelled at `floor` with a workbench, its spawn point and a
// fuel point beside it, in the tile's coordinates.
void grid_start_yard(world_gen_lines& lines, double x, double z, double yaw, double floor, int fluid)
{
    lines("pad", x, z, 22.0, 22.0, yaw, floor, 14.0);
    lines("workbench", x, z, yaw, floor + 0.2);
    lines("prop", "house", x + 30.0, z + 10.0, yaw, floor);
    lines("fuel", x - 26.0, z, floor + 1.0, fluid, 0);
    lines("clearing", x, z, 40.0);
}

void grid_station(world_gen_lines& lines, int exit, const char* label)
{
    lines("rail", exit, rail_centre, 0);
    lines("station", 0.0, 0.0, exit == 6 ? 90.0 : exit == 4 ? 180.0 : 0.0);
    lines("label", 40.0, 0.0, label);
}

void add_mega_group(std::vector<world_gen_row>& rows)
{
    // The Razidi islands: four temperate islands, in km of the group's cells (i, j).
    std::vector<world_gen_line> shared;
    world_gen_lines g(shared, "mega_island");
    g("base", -40.0);
    g("noise", 8.0);
    g("warp", 45.0);
    for (const auto& f : {std::array<double, 4>{0.2, 4.0, 900.0, 40.0}, {1.0, 5.0, 950.0, 55.0},
                          {2.0, 6.0, 850.0, 45.0}, {8.0, 0.2, 750.0, 32.0}, {8.3, 1.0, 650.0, 28.0},
                          {15.0, 2.0, 850.0, 36.0}, {14.2, 2.8, 600.0, 30.0}, {9.0, 8.0, 850.0, 42.0},
                          {10.5, 7.2, 950.0, 65.0}, {12.0, 6.0, 850.0, 40.0}})
        g("landform", f[0] * tile_size, f[1] * tile_size, f[2], f[3]);
    g("trees", 12.0, 0.45);
    g("label", 1000.0, 5000.0, "West Razidi");
    g("label", 10500.0, 7200.0, "Razidi");
    g("label", 15000.0, 2000.0, "East Razidi");
    world_gen_group_spec spec{"mega_island_", "mega_island", biome::temperate, -28.0f, 20.0, 20, 10,
                              {{0, 3}, {0, 4}, {8, 0}, {12, 6}, {15, 2}, {2, 6}, {9, 8}}, {}};
    world_gen_add_group(rows, spec, shared);
    auto tile = [&](const char* name) { return world_gen_lines(world_gen_find_row(rows, name).tile_lines, name); };
    {
        // The network's station "mega_island_0_4" stands at the cell (-8, -9), where the
        // group places cell (0, 3): the line arrives there, so that tile carries the track.
        auto l = tile("mega_island_0_3");
        grid_station(l, 6, "West Razidi Station");
    }
    {
        auto l = tile("mega_island_8_0");
        grid_station(l, 4, "South Razidi Station");
    }
    {
        auto l = tile("mega_island_12_6");
        grid_start_yard(l, 100.0, -120.0, 0.0, 16.0, 1);
    }
    {
        // The south-east fishing village: houses over a jetty.
        auto l = tile("mega_island_15_2");
        grid_start_yard(l, -80.0, -200.0, 0.0, 8.0, 1);
        for (int k = 0; k < 4; ++k)
            l("prop", "house", -150.0 + 25.0 * k, -260.0, 10.0 * k);
        l("prop", "pier", -20.0, -330.0, 180.0, 1.5);
    }
    {
        auto l = tile("mega_island_2_6");
        grid_start_yard(l, 0.0, 150.0, 0.0, 18.0, 1);
    }
    {
        // The north harbour: a hangar on the north shore.
        auto l = tile("mega_island_9_8");
        l("hangar", 0.0, 330.0, 0.0, 3.0);
        l("prop", "fuel_tanks", 40.0, 310.0, 0.0);
        l("fuel", 30.0, 360.0, 2.0, 1, 0);
    }
}

void add_arid_group(std::vector<world_gen_row>& rows)
{
    // Red-rock islands of the south. The menu's headland (cells 2..4, 7) is made by hand.
    std::vector<world_gen_line> shared;
    world_gen_lines g(shared, "arid_island");
    g("base", -42.0);
    g("noise", 10.0);
    g("warp", 45.0);
    for (const auto& f : {std::array<double, 4>{5.0, 14.0, 900.0, 48.0}, {7.0, 14.8, 700.0, 38.0},
                          {8.0, 15.0, 600.0, 30.0}, {6.6, 6.0, 900.0, 50.0}, {7.0, 5.0, 700.0, 40.0},
                          {11.0, 14.0, 900.0, 45.0}, {11.5, 12.0, 950.0, 40.0}, {12.0, 10.0, 900.0, 42.0},
                          {19.0, 11.0, 900.0, 45.0}, {20.0, 13.0, 800.0, 40.0}, {21.0, 14.6, 850.0, 35.0},
                          {26.0, 14.0, 900.0, 44.0}, {24.0, 3.0, 900.0, 46.0}, {25.0, 4.0, 700.0, 34.0}})
        g("landform", f[0] * tile_size, f[1] * tile_size, f[2], f[3]);
    g("trees", 22.0, 0.3);
    g("label", 5000.0, 14000.0, "Uran");
    g("label", 11500.0, 12000.0, "Mauve Mesa");
    g("label", 20000.0, 13000.0, "Brass Flats");
    g("label", 24500.0, 3500.0, "Cinder Key");
    std::vector<std::pair<int, int>> skip;
    for (int i = 1; i <= 5; ++i)
        for (int j = 6; j <= 8; ++j)
            skip.push_back({i, j});
    world_gen_group_spec spec{"arid_island_", "arid_island", biome::arid, -30.0f, 20.0, 30, 15,
                              {{5, 14}, {7, 5}, {8, 15}, {19, 11}, {26, 14}, {6, 7}, {11, 14}, {12, 10}, {24, 3}, {21, 15}},
                              skip};
    world_gen_add_group(rows, spec, shared);
    auto tile = [&](const char* name) { return world_gen_lines(world_gen_find_row(rows, name).tile_lines, name); };
    {
        auto l = tile("arid_island_21_15");
        grid_station(l, 0, "Brass Flats Station");
    }
    const struct
    {
        const char* name;
        double x, z, floor;
        int fluid;
    } yards[] = {{"arid_island_5_14", 95.0, 415.0, 3.2, 1}, {"arid_island_8_15", -100.0, 150.0, 12.0, 1},
                 {"arid_island_19_11", 0.0, 0.0, 21.0, 1},  {"arid_island_26_14", 0.0, 0.0, 21.0, 1},
                 {"arid_island_6_7", 0.0, -200.0, 21.0, 1}, {"arid_island_11_14", 0.0, 0.0, 21.0, 1},
                 {"arid_island_12_10", 0.0, 0.0, 21.0, 1},  {"arid_island_24_3", 0.0, 100.0, 21.0, 1}};
    for (const auto& yard : yards)
    {
        auto l = tile(yard.name);
        grid_start_yard(l, yard.x, yard.z, 0.0, yard.floor, yard.fluid);
    }
    {
        // Desert Outpost, the Career start: the yard lies on the shore terrace below the
        // hills, and its pier, with its lamps, ladder and diesel point, runs out into the
        // deep water beside the inlet, where the rescue mission moors its boat and a workbench
        // launches boats.
        auto l = tile("arid_island_5_14");
        // The shore under the pier's root is raised to its deck, so that it is walked onto.
        l("pad", 128.0, 452.0, 14.0, 8.0, 0.0, 1.5, 10.0);
        l("prop", "pier", 128.0, 452.0, 0.0, 1.6);
        l("clearing", 128.0, 470.0, 25.0);
        for (const double z : {462.0, 476.0, 488.0})
            l("light", z == 476.0 ? 130.0 : 126.0, z, 4.5, 14.0);
        l("ladder", 130.6, 486.0, -1.2, 3.0);
        l("marker", 14, 128.0, 489.0, 1.7, 1);
        // The boat workbench, its area in the water alongside the pier's west edge beyond the
        // rescue boat's mooring, so that nothing stands ahead of a boat launched there.
        l("dock", 124.05, 484.0, 0.0, 2.95, 0.0, 2.8);
    }
    {
        // Ender airfield.
        auto l = tile("arid_island_7_5");
        world_gen_airstrip(l, 21.0, true);
    }
    {
        // The wind power plant above the docks.
        auto l = tile("arid_island_8_15");
        for (int k = 0; k < 3; ++k)
            l("prop", "wind_turbine", 60.0 + 70.0 * k, -60.0, 0.0);
    }
}

void add_volcanic_group(std::vector<world_gen_row>& rows)
{
    // One volcano rising from the sea west of the Razidi islands, its crater on cell (11, 6).
    std::vector<world_gen_line> shared;
    world_gen_lines g(shared, "volcanic");
    g("base", -50.0);
    g("noise", 12.0);
    g("warp", 60.0);
    g("landform", 11000.0, 6000.0, 1500.0, 180.0);
    g("landform", 12000.0, 5400.0, 800.0, 60.0);
    g("crater", 11000.0, 6000.0, 180.0, 120.0);
    g("trees", 0.0, 0.0);
    g("label", 11300.0, 6300.0, "Fire Mount");
    world_gen_group_spec spec{"volcanic_", "volcanic", biome::volcanic, -38.0f, 20.0, 30, 15, {}, {}};
    const size_t first = world_gen_add_group(rows, spec, shared);
    for (size_t k = first; k < rows.size(); ++k)
        rows[k].tile_type = e_tile_type_uninhabited;
    world_gen_row& crater = world_gen_find_row(rows, "volcanic_11_6");
    world_gen_lines l(crater.tile_lines, crater.name);
    l("volcano", 0.0, 0.0, 180.0, 120.0, "graphics/volcano/volcanic_lava.txtr", 1000.0, 300.0);
    crater.lava_picture = "volcanic_lava";
}

} // namespace

void add_grid_group_rows(std::vector<world_gen_row>& rows)
{
    add_mega_group(rows);
    add_arid_group(rows);
    add_volcanic_group(rows);
}

} // namespace world_gen
