/*
 * Writes the table rows of the single-tile themed places, such as bases, rigs, villages and
 * landmarks, as feature lines in code. Three helpers make the shared beginnings (a wooded island,
 * an open-water rig, a base for sale), and each block then appends what is particular to its
 * place. Nothing is built here: the lines stay as words in the row until world_gen_tile reads
 * them, first for the ground and then for the objects. A later line can override an earlier one of
 * the same command, so their order matters.
 */
#include "tools/world_generator/world_gen_families.h"

#include "game/world/tiles/e_tile_type.h"

namespace world_gen
{

namespace
{

// A temperate island of about `radius` metres with trees.
world_gen_lines themed_island(std::vector<world_gen_row>& rows, const std::string& name, uint32_t type,
                              double radius, double height)
{
    // The returned writer holds a reference to this row's tile_lines. Growing `rows` can move the
    // row and leave that reference dangling, so a caller finishes its lines before another row is
    // made.
    world_gen_row& row = world_gen_single_row(rows, name, biome::temperate, -24.0f, 20.0);
    row.tile_type = type;
    world_gen_lines l(row.tile_lines, name);
    l("base", -36.0);
    world_gen_island_shape(l, world_gen_hash(name, 7), 0.0, 0.0, radius, height, 4);
    l("trees", 12.0, 0.45);
    return l;
}

// An oil platform standing in open water, with an oil point that buys crude from tankers.
void themed_rig(std::vector<world_gen_row>& rows, const std::string& name, bool base)
{
    // With has_land false the tile writes no terrain mesh and plants nothing, but the ground lines
    // still matter, because ground() answers from them. The base at -70 lies 10 m below the row's
    // sea floor height of -60.
    world_gen_row& row = world_gen_single_row(rows, name, biome::temperate, -60.0f, 40.0);
    row.has_land = false;
    row.tile_type = base ? e_tile_type_player : e_tile_type_oil_rig;
    row.purchasable = base;
    row.cost = base ? 40000 : 0;
    world_gen_lines l(row.tile_lines, name);
    l("base", -70.0);
    l("noise", 0.0);
    l("trees", 0.0, 0.0);
    l("prop", "oil_rig", 0.0, 0.0, 0.0, 0.0);
    // A fuel height is that of the marker, and its depot is put 1 m lower. Here 23 gives a depot
    // at 22, the same height as the workbench and the fuel tanks, so these numbers have to move
    // together.
    l("fuel", 12.0, 12.0, 23.0, 5, 1);
    l("ladder", -21.0, 0.0, 0.0, 20.0);
    l("light", 0.0, 0.0, 30.0, 30.0);
    if (name == "oil_rig_medium")
        l("prop", "fuel_tanks", -10.0, -10.0, 0.0, 22.0);
    if (base)
    {
        l("workbench", -8.0, -10.0, 0.0, 22.0);
        l("purchase", 10.0, -14.0, 0.0, 23.0);
    }
}

// A player base for sale: a hangar at the south shore behind barriers.
void themed_player_base(std::vector<world_gen_row>& rows, const std::string& name, uint32_t cost, bool heli)
{
    world_gen_lines l = themed_island(rows, name, e_tile_type_player, 460.0, 26.0);
    // themed_island hands back only the line writer, so the row is fetched again by name to set
    // its sale fields. A row left alone keeps purchasable false and cost 0.
    world_gen_row& row = world_gen_find_row(rows, name);
    row.purchasable = true;
    row.cost = cost;
    // The hangar line both shapes the ground and places objects. With its floor at 3.0 the ground
    // under it is graded to 2.7, and the slipway's ramp runs from z = 252 to z = 292.
    l("hangar", 0.0, 240.0, 0.0, 3.0);
    l("purchase", 30.0, 190.0, 0.0);
    l("fuel", 40.0, 265.0, 2.0, 1, 0);
    l("clearing", 0.0, 230.0, 50.0);
    if (heli)
    {
        // The pad grades the ground to 6.0 and the helipad is given that same absolute height.
        // Changing only one of the two would bury the helipad or leave it hanging.
        l("pad", -60.0, 150.0, 10.0, 10.0, 0.0, 6.0, 6.0);
        l("prop", "helipad", -60.0, 150.0, 0.0, 6.0);
        l("fuel", -40.0, 150.0, 7.0, 2, 0);
    }
}

} // namespace

// Each block keeps its writer in its own scope, so it is gone before the next row is added. The
// names are used for the output files and also seed the island's shape, so renaming a tile changes
// its coast and its trees.
void add_themed_island_rows(std::vector<world_gen_row>& rows)
{
    {
        // The creative base.
        auto l = themed_island(rows, "island_15", e_tile_type_player, 520.0, 30.0);
        l("hangar", 0.0, 270.0, 0.0, 3.0);
        l("fuel", 40.0, 300.0, 2.0, 1, 0);
        l("clearing", 0.0, 260.0, 60.0);
    }
    {
        // The helicopter base.
        auto l = themed_island(rows, "test_tile", e_tile_type_player, 420.0, 22.0);
        // The ground is levelled to 10.0 for the helipad at 10.0. The workbench floor sits 0.4 m
        // higher, and the fuel height of 11.0 brings its depot down to 10.0.
        l("pad", 0.0, 0.0, 30.0, 30.0, 0.0, 10.0, 12.0);
        l("prop", "helipad", 0.0, 0.0, 0.0, 10.0);
        l("workbench", 0.0, 0.0, 0.0, 10.4);
        l("fuel", 20.0, 20.0, 11.0, 2, 0);
        l("clearing", 0.0, 0.0, 50.0);
    }
    {
        auto l = themed_island(rows, "island_13", e_tile_type_uninhabited, 380.0, 40.0);
        l("prop", "rock", 80.0, 60.0, 0.0);
        // The plus sign makes the height relative, half a metre above the ground at the centre.
        // The line stops before the yaw word, so the marker is not turned.
        l("marker", 9, 0.0, 0.0, "+0.5", 0);
    }
    {
        // A single turbine on its pile.
        world_gen_row& row = world_gen_single_row(rows, "wind_turbine", biome::temperate, -40.0f, 40.0);
        row.has_land = false;
        row.tile_type = e_tile_type_wind_turbine;
        world_gen_lines l(row.tile_lines, row.name);
        l("base", -50.0);
        l("noise", 0.0);
        l("trees", 0.0, 0.0);
        // The absolute height of -40 equals the row's sea floor height, so the turbine's origin is
        // at the sea floor and not at the water's surface.
        l("prop", "wind_turbine", 0.0, 0.0, 0.0, -40.0);
    }
    themed_rig(rows, "oil_rig", false);
    {
        auto l = themed_island(rows, "island_17", e_tile_type_uninhabited, 300.0, 25.0);
        l("prop", "house", 20.0, 10.0, 30.0);
    }
    {
        auto l = themed_island(rows, "island_18", e_tile_type_uninhabited, 450.0, 35.0);
        l("prop", "mast", 0.0, 0.0, 0.0);
    }
    {
        // The airstrip base.
        auto l = themed_island(rows, "island_24", e_tile_type_player, 560.0, 22.0);
        world_gen_airstrip(l, 8.0, true);
    }
    {
        // The harbour base.
        auto l = themed_island(rows, "island_25", e_tile_type_player, 480.0, 26.0);
        l("hangar", 0.0, 250.0, 0.0, 3.0);
        l("prop", "pier", 50.0, 260.0, 0.0, 1.6);
        l("fuel", 50.0, 295.0, 1.7, 1, 0);
        l("clearing", 20.0, 260.0, 60.0);
    }
    {
        // The fishing village: houses round the bay, a jetty with moorings, and the menu's
        // view over the bay to the village.
        auto l = themed_island(rows, "island_26_fishing", e_tile_type_civilian, 500.0, 30.0);
        const double houses[][3] = {{-90.0, 170.0, 10.0}, {-60.0, 150.0, -15.0}, {-30.0, 175.0, 5.0},
                                    {10.0, 160.0, 20.0},  {45.0, 170.0, -5.0},   {-20.0, 120.0, 0.0}};
        for (const auto& h : houses)
        {
            // Each house gets its own pad, turned by the same yaw and graded to the 4.5 at which
            // the house is placed. Numbers and text both end up as words, so the quoted height
            // reads like any other number.
            l("pad", h[0], h[1], 6.0, 7.0, h[2], "4.5", 5.0);
            l("prop", "house", h[0], h[1], h[2], 4.5);
        }
        l("prop", "pier", 0.0, 240.0, 0.0, 1.4);
        // Two columns and two rows: k % 2 picks x = -20 or 20, and the integer division k / 2
        // picks z = 255 or 267. For k = 3 the mooring is at (20, 267).
        for (int k = 0; k < 4; ++k)
            l("prop", "mooring", -20.0 + (k % 2) * 40.0, 255.0 + 12.0 * (k / 2), 0.0, 0.0);
        l("fuel", 0.0, 278.0, 1.5, 1, 0);
        l("light", 0.0, 260.0, 4.5, 14.0);
        l("clearing", -20.0, 160.0, 90.0);
        l("label", -20.0, 150.0, "Fishing Village");
        l("marker", 6, 180.0, 420.0, 40.0, 0, -155.0);
        l("marker", 7, -20.0, 170.0, 8.0);
    }
    {
        // The airbase: a runway, its tower and jet fuel.
        auto l = themed_island(rows, "island_27_airbase", e_tile_type_airport, 600.0, 20.0);
        world_gen_airstrip(l, 8.0, false);
        l("label", 0.0, 0.0, "Airbase");
    }
    {
        // The wind farm: turbines over the island's ridge.
        auto l = themed_island(rows, "island_28_windfarm", e_tile_type_wind_farm, 520.0, 28.0);
        // Six turbines from x = -150 to x = 150, with z alternating between -40 and -15. No height
        // is given, so each one stands on the ground at its own point.
        for (int k = 0; k < 6; ++k)
            l("prop", "wind_turbine", -150.0 + 60.0 * k, -40.0 + 25.0 * (k % 2), 0.0);
    }
    themed_player_base(rows, "island_29_playerbase_submarine", 30000, false);
    themed_player_base(rows, "island_30_playerbase_boat", 25000, false);
    themed_player_base(rows, "island_31_playerbase_combo", 35000, true);
    themed_player_base(rows, "island_32_playerbase_heli", 30000, true);
    themed_rig(rows, "oil_rig_playerbase", true);
    {
        // The military base: barracks, a hangar and a helipad.
        auto l = themed_island(rows, "island_34_military", e_tile_type_police, 520.0, 24.0);
        l("hangar", 0.0, 260.0, 0.0, 3.0);
        for (int k = 0; k < 3; ++k)
        {
            // The three pads and their barracks share x = -100, -60 and -20, and both use the
            // height 10.0.
            l("pad", -100.0 + 40.0 * k, 40.0, 8.0, 16.0, 0.0, 10.0, 6.0);
            l("prop", "barracks", -100.0 + 40.0 * k, 40.0, 0.0, 10.0);
        }
        l("pad", 80.0, 60.0, 10.0, 10.0, 0.0, 10.0, 6.0);
        l("prop", "helipad", 80.0, 60.0, 0.0, 10.0);
        l("fuel", 40.0, 290.0, 2.0, 1, 0);
        l("clearing", -40.0, 40.0, 120.0);
    }
    {
        // The sea fort on a low rock.
        auto l = themed_island(rows, "island_35_seafort", e_tile_type_uninhabited, 160.0, 12.0);
        l("pad", 0.0, 0.0, 32.0, 32.0, 0.0, 6.0, 10.0);
        l("prop", "sea_fort", 0.0, 0.0, 0.0, 6.0);
        l("marker", 9, 0.0, 0.0, "+16.5", 1);
        // This replaces the tree line that themed_island wrote, since the last one read wins. A
        // spacing of 0 switches planting off for the tile.
        l("trees", 0.0, 0.0);
    }
    {
        // The oil refinery: it buys crude and sells diesel and jet fuel.
        auto l = themed_island(rows, "island_36_oil_refinery", e_tile_type_civilian, 520.0, 18.0);
        l("pad", 0.0, 0.0, 40.0, 40.0, 0.0, 6.0, 12.0);
        l("prop", "refinery", 0.0, 0.0, 0.0, 6.0);
        l("pad", 70.0, 40.0, 12.0, 12.0, 0.0, 6.0, 10.0);
        l("prop", "fuel_tanks", 70.0, 40.0, 0.0, 6.0);
        l("prop", "pier", 0.0, 250.0, 0.0, 1.6);
        l("fuel", -3.0, 285.0, 1.7, 5, 1);
        l("fuel", 3.0, 285.0, 1.7, 1, 0);
        l("fuel", 80.0, 60.0, 7.0, 2, 0);
        l("clearing", 0.0, 0.0, 120.0);
        l("label", 0.0, 0.0, "Refinery");
    }
    {
        auto l = themed_island(rows, "island_38_lighthouse", e_tile_type_uninhabited, 260.0, 22.0);
        l("prop", "lighthouse", 0.0, 0.0, 0.0);
        l("light", 0.0, 0.0, "+19", 60.0);
        l("prop", "house", 25.0, 10.0, 0.0);
    }
    {
        auto l = themed_island(rows, "island_39_observatory", e_tile_type_science, 420.0, 60.0);
        // The summit is cut level at 55, a little under the island's nominal height of 60, and the
        // observatory is placed at that same height.
        l("pad", 0.0, 0.0, 12.0, 12.0, 0.0, 55.0, 20.0);
        l("prop", "observatory", 0.0, 0.0, 0.0, 55.0);
        l("label", 0.0, 0.0, "Observatory");
    }
    themed_rig(rows, "oil_rig_medium", false);
    {
        // The multiplayer base: two hangars side by side.
        auto l = themed_island(rows, "island_43_multiplayer_base", e_tile_type_player, 560.0, 26.0);
        l("hangar", -30.0, 260.0, 0.0, 3.0);
        l("hangar", 30.0, 260.0, 0.0, 3.0);
        l("fuel", 70.0, 290.0, 2.0, 1, 0);
        l("clearing", 0.0, 260.0, 80.0);
    }
}

} // namespace world_gen
