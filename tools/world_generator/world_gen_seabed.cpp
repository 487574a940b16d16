/*
 * Adds the rows of the sunken tiles: reefs shaped by a seed from their names, and a cave and
 * wrecks laid out by hand. seabed_tile starts each one with the same deep floor and hands back a
 * writer into the new row's lines. That writer is good until another row is added, so each tile is
 * completed before the next is begun.
 */
#include "tools/world_generator/world_gen_families.h"

namespace world_gen
{

namespace
{

world_gen_lines seabed_tile(std::vector<world_gen_row>& rows, const std::string& name)
{
    world_gen_row& row = world_gen_single_row(rows, name, biome::temperate, -55.0f, 25.0);
    row.is_island = false;
    world_gen_lines l(row.tile_lines, name);
    l("base", -65.0);
    l("noise", 6.0);
    l("trees", 0.0, 0.0);
    return l;
}

} // namespace

void add_seabed_rows(std::vector<world_gen_row>& rows)
{
    // Reefs: sunken islands whose tops stay 8 to 15 m under the surface, with coral.
    const char* reefs[] = {"seabed_island_14", "seabed_island_19", "seabed_island_20", "seabed_island_21",
                           "seabed_island_22", "seabed_island_23", "seabed_island_38"};
    for (const char* name : reefs)
    {
        world_gen_lines l = seabed_tile(rows, name);
        // Seeding from the name keeps a reef's shape the same from run to run, wherever it stands
        // in the list.
        const uint32_t seed = world_gen_hash(name, 3);
        // The remainder is 0 to 7, so the main height is -8 to -15; a remainder of 5 gives -13.
        world_gen_island_shape(l, seed, 0.0, 0.0, 500.0, -8.0 - double(seed % 8), 4);
        // Setting the lowest bit keeps the seed from being zero. The corals draw from their own
        // generator, so changing the number of lobes does not move them.
        world_gen_random random{seed | 1ull};
        for (int k = 0; k < 10; ++k)
            l("prop", "coral", random.range(-150.0, 150.0), random.range(-150.0, 150.0), random.range(0.0, 360.0), "+0");
        l("marker", 9, 20.0, -10.0, "+0.5", 1);
    }
    {
        // A cave: rock arches over a channel through a drowned ridge.
        world_gen_lines l = seabed_tile(rows, "seabed_cave_system");
        l("landform", 0.0, 0.0, 600.0, -10.0);
        l("ramp", 0.0, -300.0, 0.0, 300.0, 14.0, -40.0, -40.0, 10.0);
        // The arches stand at z = -90, -30, 30 and 90 on the ramp's x = 0 line.
        for (int k = 0; k < 4; ++k)
            l("prop", "cave_arch", 0.0, -90.0 + 60.0 * k, 0.0, -40.0);
        l("marker", 9, 0.0, 0.0, -39.0, 1);
    }
    {
        world_gen_lines l = seabed_tile(rows, "seabed_shipwreck");
        l("landform", 100.0, 100.0, 400.0, -30.0);
        l("prop", "shipwreck", 0.0, 0.0, 25.0, "+0");
        l("marker", 9, 0.0, 10.0, "+2", 1);
    }
    {
        world_gen_lines l = seabed_tile(rows, "seabed_shipwreck_02");
        l("landform", -100.0, 50.0, 450.0, -25.0);
        l("prop", "shipwreck", 0.0, 0.0, 200.0, "+0");
        l("prop", "shipwreck", 80.0, -40.0, 110.0, "+0");
        // Shares the second wreck's x and z; move the two together.
        l("marker", 9, 80.0, -40.0, "+2", 1);
    }
}

} // namespace world_gen
