/*
 * Builds rows in memory for one volcanic group and writes no files itself. The shared lines are
 * completed first, since each row takes the whole list inside the loop; two rows are then found by
 * name and given lines of their own.
 */
#include "tools/world_generator/world_gen_families.h"

#include "game/world/tiles/e_tile_type.h"

namespace world_gen
{

void add_volcano_rows(std::vector<world_gen_row>& rows)
{
    // A 3 x 3 block around one cone; its crater holds the volcano's marker on the middle
    // tile, whose lava follows the ground's height picture.
    std::vector<world_gen_line> shared;
    world_gen_lines g(shared, "island_42_volcano");
    g("base", -55.0);
    g("noise", 10.0);
    g("warp", 70.0);
    // Before warp and noise the shore lies where -55 + 315 * (1 - t * t)^2 reaches 0, at t = 0.76
    // or about 1220 m, inside the block's 1500 m half width.
    g("landform", 0.0, 0.0, 1600.0, 260.0);
    g("landform", 700.0, -600.0, 700.0, 70.0);
    g("landform", -800.0, 500.0, 600.0, 50.0);
    g("crater", 0.0, 0.0, 220.0, 190.0);
    g("trees", 0.0, 0.0);
    g("label", 200.0, -200.0, "Volcano");
    // Row 0 is z = -1, so "_32" is cell (0, -1).
    const char* names[3][3] = {{"island_42_volcano_tile_31", "island_42_volcano_tile_32", "island_42_volcano_tile_33"},
                               {"island_42_volcano_tile_21", "island_42_volcano_tile_22", "island_42_volcano_tile_23"},
                               {"island_42_volcano_tile_11", "island_42_volcano_tile_12", "island_42_volcano_tile_13"}};
    for (int z = -1; z <= 1; ++z)
        for (int x = -1; x <= 1; ++x)
        {
            world_gen_row& row = rows.emplace_back();
            row.name = names[z + 1][x + 1];
            row.group = "island_42_volcano";
            row.cell_x = x;
            row.cell_z = z;
            row.kind = biome::volcanic;
            row.sea_floor_height = -40.0f;
            row.spacing = 20.0;
            row.tile_type = e_tile_type_uninhabited;
            row.group_lines = shared;
        }
    // Looked up after the loop, because growing the vector can move its rows.
    world_gen_row& middle = world_gen_find_row(rows, "island_42_volcano_tile_22");
    world_gen_lines l(middle.tile_lines, middle.name);
    // 1000 and 300 equal the extent and scale main gives write_height_picture.
    l("volcano", 0.0, 0.0, 220.0, 160.0, "graphics/volcano/island_42_volcano_lava.txtr", 1000.0, 300.0);
    middle.lava_picture = "island_42_volcano_lava";
    // A second vent on the southern flank.
    world_gen_row& flank = world_gen_find_row(rows, "island_42_volcano_tile_32");
    world_gen_lines f(flank.tile_lines, flank.name);
    // Tile coordinates: this is (100, -800) in the group.
    f("marker", 9, 100.0, 200.0, "+0.5", 1);
    f("prop", "rock", -80.0, 150.0, 0.0);
}

} // namespace world_gen
