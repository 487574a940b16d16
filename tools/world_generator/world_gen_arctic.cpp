#include "tools/world_generator/world_gen_families.h"
#include "tools/world_generator/world_gen_rails.h"

#include "game/world/tiles/e_tile_type.h"

namespace world_gen
{

void add_arctic_rows(std::vector<world_gen_row>& rows)
{
    // The arctic block: a snow shelf behind ice cliffs over the southern and middle cells,
    // open water to the north where the oil platform stands. Cells are offsets from the
    // block's middle tile.
    std::vector<world_gen_line> shared;
    world_gen_lines g(shared, "arctic");
    g("base", -45.0);
    g("noise", 6.0);
    g("warp", 50.0);
    g("landform", 0.0, -300.0, 1300.0, 35.0);
    g("landform", -1000.0, -900.0, 900.0, 45.0);
    g("landform", 1000.0, -800.0, 900.0, 40.0);
    g("landform", -1050.0, 100.0, 800.0, 30.0);
    g("landform", 1000.0, 150.0, 750.0, 28.0);
    g("trees", 0.0, 0.0);
    g("label", 0.0, -300.0, "Arctic Mainland");
    const struct
    {
        const char* name;
        int x, z;
    } cells[] = {{"arctic_tile_11", -1, 1}, {"arctic_tile_12_oilrig", 0, 1}, {"arctic_tile_13", 1, 1},
                 {"arctic_tile_21", -1, 0}, {"arctic_tile_22", 0, 0},        {"arctic_tile_23", 1, 0},
                 {"arctic_tile_31", -1, -1}, {"arctic_tile_32", 0, -1},      {"arctic_tile_33", 1, -1}};
    for (const auto& cell : cells)
    {
        world_gen_row& row = rows.emplace_back();
        row.name = cell.name;
        row.group = "arctic";
        row.cell_x = cell.x;
        row.cell_z = cell.z;
        row.kind = biome::arctic;
        row.sea_floor_height = -35.0f;
        row.spacing = 20.0;
        row.tile_type = e_tile_type_uninhabited;
        row.group_lines = shared;
    }
    {
        // The outpost: a hangar on the shelf's northern shore.
        world_gen_row& row = world_gen_find_row(rows, "arctic_tile_22");
        row.tile_type = e_tile_type_civilian;
        world_gen_lines l(row.tile_lines, row.name);
        l("hangar", -150.0, 360.0, 0.0, 3.0);
        l("prop", "house", -100.0, 320.0, 0.0);
        l("prop", "fuel_tanks", -200.0, 330.0, 0.0);
        l("fuel", -180.0, 400.0, 2.0, 1, 0);
        l("prop", "mast", 0.0, 0.0, 0.0);
    }
    {
        // The oil platform off the shelf: its deck carries a workbench and an oil point.
        world_gen_row& row = world_gen_find_row(rows, "arctic_tile_12_oilrig");
        row.tile_type = e_tile_type_oil_rig;
        world_gen_lines l(row.tile_lines, row.name);
        l("prop", "oil_rig", 0.0, 250.0, 0.0, 0.0);
        l("workbench", -8.0, 240.0, 0.0, 22.0);
        l("fuel", 12.0, 262.0, 23.0, 5, 1);
        l("ladder", -21.0, 250.0, 0.0, 20.0);
        l("label", 0.0, 250.0, "Arctic Oil Platform");
    }
    {
        world_gen_row& row = world_gen_find_row(rows, "arctic_tile_32");
        row.tile_type = e_tile_type_civilian;
        world_gen_lines l(row.tile_lines, row.name);
        l("rail", 4, rail_centre, 0);
        l("station", 0.0, 0.0, 180.0);
        l("label", 40.0, 0.0, "Arctic Station");
    }

    // The player base on its own floe west of the block, for sale.
    {
        world_gen_row& row = world_gen_single_row(rows, "arctic_island_playerbase", biome::arctic, -35.0f, 20.0);
        row.tile_type = e_tile_type_player;
        row.purchasable = true;
        row.cost = 20000;
        world_gen_lines l(row.tile_lines, row.name);
        l("base", -45.0);
        world_gen_island_shape(l, 31, 0.0, -60.0, 520.0, 26.0, 3);
        l("trees", 0.0, 0.0);
        l("hangar", 0.0, 230.0, 0.0, 3.0);
        l("purchase", 30.0, 180.0, 0.0, 4.0);
        l("fuel", 40.0, 250.0, 2.0, 1, 0);
    }
    // The survey island: a research hut and a mast.
    {
        world_gen_row& row = world_gen_single_row(rows, "arctic_island_survey", biome::arctic, -35.0f, 20.0);
        row.tile_type = e_tile_type_science;
        world_gen_lines l(row.tile_lines, row.name);
        l("base", -45.0);
        world_gen_island_shape(l, 37, 0.0, 0.0, 380.0, 24.0, 3);
        l("trees", 0.0, 0.0);
        l("pad", 0.0, 0.0, 12.0, 12.0, 0.0, 12.0, 12.0);
        l("prop", "observatory", 0.0, 0.0, 0.0, 12.0);
        l("prop", "mast", 30.0, 20.0, 0.0);
        l("marker", 9, 15.0, -15.0, "+0.5", 0);
    }
}

} // namespace world_gen
