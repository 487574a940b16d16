/*
 * Provides the building blocks for tile rows: it creates and finds rows, writes islands and
 * airstrips as lines, and lays a group of cells under a set of landforms. The lines are the common
 * currency: the shape helpers append them, and world_gen_add_group reads them back as numbers to
 * decide which cells get a row. Row references handed out here last until the list next grows.
 */
#include "tools/world_generator/world_gen_families.h"

#include <algorithm>

namespace world_gen
{

world_gen_row& world_gen_single_row(std::vector<world_gen_row>& rows, const std::string& name, biome kind,
                                    float sea_floor, double spacing)
{
    world_gen_row& row = rows.emplace_back();
    row.name = row.group = name;
    row.kind = kind;
    row.sea_floor_height = sea_floor;
    row.spacing = spacing;
    return row;
}

void world_gen_island_shape(world_gen_lines& lines, uint32_t seed, double x, double z, double radius, double height,
                            int lobes)
{
    // The multiplier spreads neighbouring seeds apart, in 64 bits so the product does not wrap,
    // and the added one keeps seed 0 from giving a zero state.
    world_gen_random random{uint64_t(seed) * 2654435761ull + 1ull};
    lines("landform", x, z, radius, height);
    // Starts at 1 because the main landform counts as a lobe: four lobes are the main one and
    // three around it.
    for (int k = 1; k < lobes; ++k)
    {
        const double a = random.range(0.0, 2.0 * 3.14159265358979323846);
        // A lobe's centre stays within the main radius, so it overlaps the main landform. At most
        // it extends 0.6 + 0.75 = 1.35 radii from the centre, 567 m for a radius of 420.
        const double reach = random.range(0.25, 0.6) * radius;
        lines("landform", x + std::cos(a) * reach, z + std::sin(a) * reach, radius * random.range(0.45, 0.75),
              height * random.range(0.5, 1.1));
    }
}

void world_gen_airstrip(world_gen_lines& lines, double floor, bool workbench)
{
    lines("pad", 0.0, 0.0, 24.0, 320.0, 0.0, floor, 30.0);
    lines("prop", "runway", 0.0, 0.0, 0.0, floor);
    lines("pad", 70.0, 60.0, 14.0, 14.0, 0.0, floor, 10.0);
    lines("prop", "control_tower", 70.0, 60.0, 0.0, floor);
    lines("fuel", 45.0, -40.0, floor + 1.0, 2, 0);
    lines("clearing", 0.0, 0.0, 340.0);
    if (workbench)
    {
        lines("pad", 60.0, -100.0, 20.0, 20.0, 0.0, floor, 10.0);
        lines("workbench", 60.0, -100.0, 90.0, floor + 0.2);
    }
}

size_t world_gen_add_group(std::vector<world_gen_row>& rows, const world_gen_group_spec& spec,
                           const std::vector<world_gen_line>& lines)
{
    // Which cells hold land: the landforms alone, without the coast's noise, a little
    // generously so the noise never lifts land onto a cell left out.
    terrain_shape shape;
    shape.kind = spec.kind;
    shape.noise_amplitude = 0.0;
    shape.coast_warp = 0.0;
    // Stands in until a "base" line replaces it; with several, the last one counts.
    shape.base = double(spec.sea_floor) - 12.0;
    for (const world_gen_line& l : lines)
        if (l.words[0] == "landform")
            shape.landforms.push_back({world_gen_number(l, 1), world_gen_number(l, 2),
                                       std::max(1.0, world_gen_number(l, 3)), world_gen_number(l, 4)});
        else if (l.words[0] == "base")
            shape.base = world_gen_number(l, 1);
    auto listed = [](const std::vector<std::pair<int, int>>& cells, int i, int j) {
        return std::find(cells.begin(), cells.end(), std::pair<int, int>{i, j}) != cells.end();
    };
    const size_t first = rows.size();
    for (int i = 0; i <= spec.i_max; ++i)
        for (int j = 0; j <= spec.j_max; ++j)
        {
            // Tested before `required`, so a cell in both lists is left out.
            if (listed(spec.skip, i, j))
                continue;
            bool land = listed(spec.required, i, j);
            // Samples an 11 by 11 grid, 100 m apart, and stops at the first point above -6 m.
            // Ground 5 m under water therefore still earns its cell a row. A required cell skips
            // the sampling.
            for (int v = 0; v <= 10 && !land; ++v)
                for (int u = 0; u <= 10 && !land; ++u)
                    land = natural_height(shape, i * tile_size - half_tile + 100.0 * u,
                                          j * tile_size - half_tile + 100.0 * v) > -6.0;
            if (!land)
                continue;
            world_gen_row& row = rows.emplace_back();
            row.name = spec.prefix + std::to_string(i) + "_" + std::to_string(j);
            row.group = spec.group;
            row.cell_x = i;
            row.cell_z = j;
            row.kind = spec.kind;
            row.sea_floor_height = spec.sea_floor;
            row.spacing = spec.spacing;
            row.group_lines = lines;
        }
    // An index stays valid when more rows are added, unlike a reference. It equals the list's size
    // if no cell was kept.
    return first;
}

// Returns the first match and throws if there is none, so callers need no null test.
world_gen_row& world_gen_find_row(std::vector<world_gen_row>& rows, const std::string& name)
{
    for (world_gen_row& row : rows)
        if (row.name == name)
            return row;
    throw world_gen_error{"no tile '" + name + "' to add to"};
}

} // namespace world_gen
