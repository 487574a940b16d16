#pragma once

// The families of tiles the generator writes in code, one file each, and the shapes they
// share. Each appends its rows; rows of one group share their landforms.

#include "tools/world_generator/world_gen_table.h"

#include <array>
#include <cstdio>
#include <vector>

namespace world_gen
{

// The mainland block "island_33_tile_*" with its two stations, and "island11".
void add_mainland_rows(std::vector<world_gen_row>& rows);
// "mega_island_i_j", "arid_island_i_j" and "volcanic_i_j".
void add_grid_group_rows(std::vector<world_gen_row>& rows);
// The arctic block, its player base and the survey island.
void add_arctic_rows(std::vector<world_gen_row>& rows);
// The islands placed at random around the start, each themed by its name.
void add_themed_island_rows(std::vector<world_gen_row>& rows);
// "island_42_volcano_tile_*".
void add_volcano_rows(std::vector<world_gen_row>& rows);
// Reefs, caves and wrecks under the sea.
void add_seabed_rows(std::vector<world_gen_row>& rows);
// The small islands scattered over the whole world.
void add_filler_rows(std::vector<world_gen_row>& rows);
// "ice_shelf_NN_rot_Q": twelve shapes in four quarter turns.
void add_ice_shelf_rows(std::vector<world_gen_row>& rows);

// A row of a single tile with the sea set up around it.
world_gen_row& world_gen_single_row(std::vector<world_gen_row>& rows, const std::string& name, biome kind,
                                    float sea_floor, double spacing);
// A small island of `lobes` landforms about (x, z), drawn from the seed.
void world_gen_island_shape(world_gen_lines& lines, uint32_t seed, double x, double z, double radius, double height,
                            int lobes);
// A 600 m runway along z through the middle of the tile, levelled at `floor`, with its
// tower and a jet fuel point; with `workbench` also a yard with a workbench beside it.
void world_gen_airstrip(world_gen_lines& lines, double floor, bool workbench);
// Cells of a group whose cell (i, j) lies at (i, j) km: every one in range where the
// landforms rise above the sea, and every required one. `skip` keeps cells out.
struct world_gen_group_spec
{
    std::string prefix;
    std::string group;
    biome kind = biome::temperate;
    float sea_floor = -30.0f;
    double spacing = 20.0;
    int i_max = 0, j_max = 0;
    std::vector<std::pair<int, int>> required;
    std::vector<std::pair<int, int>> skip;
};
// Appends the group's rows, sharing `lines` (group coordinates); returns the first new
// row's index.
size_t world_gen_add_group(std::vector<world_gen_row>& rows, const world_gen_group_spec& spec,
                           const std::vector<world_gen_line>& lines);
// The row of that name.
world_gen_row& world_gen_find_row(std::vector<world_gen_row>& rows, const std::string& name);

} // namespace world_gen
