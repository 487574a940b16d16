#include "tools/world_generator/world_gen_families.h"
#include "tools/world_generator/world_gen_rails.h"

#include "game/world/tiles/e_tile_type.h"
#include "game/world/tiles/generation/world_layout_cells.h"

namespace world_gen
{

void add_mainland_rows(std::vector<world_gen_row>& rows)
{
    // One landmass over every cell: a broad plateau with hills, cut by the coast only where
    // the block ends.
    std::vector<world_gen_line> shared;
    world_gen_lines ground(shared, "mainland");
    ground("base", -42.0);
    ground("noise", 9.0);
    ground("warp", 40.0);
    for (const world_layout_fixed_cell& cell : world_layout_mainland_cells())
        ground("landform", cell.x * tile_size, cell.z * tile_size, 1250.0, 38.0 + 9.0 * ((cell.x * 7 + cell.z * 3) & 3));
    ground("trees", 13.0, 0.4);
    ground("label", -20000.0, -4000.0, "Zizeveda");
    ground("label", -15500.0, -2000.0, "Mainland");
    ground("label", -12500.0, -3500.0, "Razare");

    for (const world_layout_fixed_cell& cell : world_layout_mainland_cells())
    {
        world_gen_row& row = rows.emplace_back();
        row.name = cell.name;
        row.group = "island_33";
        row.cell_x = cell.x;
        row.cell_z = cell.z;
        row.kind = biome::temperate;
        row.sea_floor_height = -30.0f;
        row.spacing = 20.0;
        row.tile_type = e_tile_type_civilian;
        row.group_lines = shared;
        world_gen_lines lines(row.tile_lines, row.name);
        const std::string name = cell.name;
        // The two stations: the line leaves to the north from tile 04 and to the south from
        // the block's end.
        if (name == "island_33_tile_04")
        {
            lines("rail", 0, rail_centre, 0);
            lines("station", 0.0, 0.0, 0.0);
            lines("label", 40.0, 0.0, "North Station");
        }
        else if (name == "island_33_tile_end_2")
        {
            lines("rail", 4, rail_centre, 0);
            lines("station", 0.0, 0.0, 180.0);
            lines("label", 40.0, 0.0, "Razare Station");
        }
        else if (name == "island_33_tile_32")
        {
            // Terminal Zizeveda: a hangar at the southern shore.
            lines("hangar", 0.0, -300.0, 180.0, 3.0);
            lines("prop", "house", 40.0, -250.0, 0.0);
            lines("marker", 9, 30.0, -280.0, "+0.5", 1);
        }
        else if (name == "island_33_tile_33")
        {
            // The mainland airstrip with its workbench beside the runway.
            world_gen_airstrip(lines, 20.0, true);
        }
        else if (name == "island_33_tile_end")
        {
            // Terminal Razare: a workbench on a yard by the road.
            lines("pad", 0.0, 100.0, 20.0, 20.0, 0.0, 30.0, 15.0);
            lines("workbench", 0.0, 100.0, 0.0, 30.2);
            lines("prop", "house", 30.0, 130.0, 0.0, 30.0);
            lines("fuel", -25.0, 100.0, 31.0, 1, 0);
        }
    }

    // island11: a small wooded island south of the start.
    world_gen_row& row = world_gen_single_row(rows, "island11", biome::temperate, -20.0f, 20.0);
    row.tile_type = e_tile_type_uninhabited;
    world_gen_lines lines(row.tile_lines, row.name);
    lines("base", -32.0);
    world_gen_island_shape(lines, 11, 0.0, 0.0, 420.0, 30.0, 4);
    lines("trees", 12.0, 0.45);
    lines("prop", "rock", 120.0, -180.0, 30.0);
    lines("marker", 9, 0.0, 40.0, "+0.5", 0);
}

} // namespace world_gen
