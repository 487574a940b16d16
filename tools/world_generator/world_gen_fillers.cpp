/*
 * Appends one single-tile row per small island, nine temperate ones from a list of names and then
 * fourteen arid ones from a counter. Both loops work alike: the name gives a seed, the seed gives
 * the island's size and shape, and the lines written through `l` end up in the row's own
 * tile_lines. A few islands, picked by name or number, also get houses or the props and markers of
 * a menu view.
 */
#include "tools/world_generator/world_gen_families.h"

#include "game/world/tiles/e_tile_type.h"

namespace world_gen
{

void add_filler_rows(std::vector<world_gen_row>& rows)
{
    // The temperate fillers of the north; two are settlements, around which the world sets
    // wind turbines.
    const char* temperate[] = {"island_2",  "island_4",  "island_14", "island_16", "island_19",
                               "island_20", "island_21", "island_22", "island_23"};
    for (const char* name : temperate)
    {
        // A std::string, so that the == tests below compare the text and not the pointers.
        const std::string n = name;
        // The reference points into `rows` and is good only until the next row is added, as growth
        // may move the elements.
        world_gen_row& row = world_gen_single_row(rows, name, biome::temperate, -22.0f, 25.0);
        const bool town = n == "island_4" || n == "island_20";
        row.tile_type = town ? e_tile_type_rezoduzuru : e_tile_type_uninhabited;
        // Seeded by name and not by place in the list, so reordering the names leaves each
        // island's shape alone.
        const uint32_t seed = world_gen_hash(name, 5);
        world_gen_lines l(row.tile_lines, name);
        l("base", -34.0);
        // Radius 300 to 499, height 18 to 37. Seed 1234 gives 334 and 32; as 20 divides 200, equal
        // radii always mean equal heights.
        world_gen_island_shape(l, seed, 0.0, 0.0, 300.0 + double(seed % 200), 18.0 + double(seed % 20), 3);
        l("trees", 10.0, 0.45);
        if (town)
            for (int k = 0; k < 4; ++k)
                l("prop", "house", -40.0 + 25.0 * k, 0.0, 15.0 * k);
        if (n == "island_14")
        {
            // The menu's autumn view: across the cove to the wooded hill.
            l("prop", "pier", 0.0, 200.0, 0.0, 1.4);
            l("prop", "house", -30.0, 120.0, 20.0);
            l("marker", 6, 260.0, 380.0, 30.0, 0, -145.0);
            l("marker", 7, 0.0, 40.0, 15.0);
        }
        l("marker", 9, 10.0, -20.0, "+0.5", 0);
    }
    // The arid fillers of the south: red rock and sand with a few trees.
    for (int k = 1; k <= 14; ++k)
    {
        char name[16];
        // Padded to two digits, "arid_01" to "arid_14"; the padding is part of the name and so of
        // the seed.
        std::snprintf(name, sizeof name, "arid_%02d", k);
        world_gen_row& row = world_gen_single_row(rows, name, biome::arid, -26.0f, 25.0);
        row.tile_type = k == 5 ? e_tile_type_rezoduzuru : e_tile_type_uninhabited;
        const uint32_t seed = world_gen_hash(name, 9);
        world_gen_lines l(row.tile_lines, name);
        l("base", -38.0);
        // Radius 320 to 539, height 24 to 53: seed 1234 gives 454 and 28.
        world_gen_island_shape(l, seed, 0.0, 0.0, 320.0 + double(seed % 220), 24.0 + double(seed % 30), 3);
        l("trees", 18.0, 0.3);
        if (k == 5)
            for (int h = 0; h < 3; ++h)
                l("prop", "house", -30.0 + 30.0 * h, 10.0, 10.0 * h);
        // The menu's desert views, each composed on its own island.
        if (k == 8)
        {
            l("prop", "lighthouse", 120.0, -60.0, 0.0);
            l("marker", 6, -260.0, 300.0, 35.0, 0, 140.0);
            l("marker", 7, 60.0, -30.0, 20.0);
        }
        else if (k == 10)
        {
            l("prop", "pier", 0.0, 180.0, 0.0, 1.4);
            l("marker", 6, 300.0, 320.0, 25.0, 0, -135.0);
            l("marker", 7, 0.0, 120.0, 6.0);
        }
        else if (k == 13)
        {
            l("prop", "rock", 40.0, 40.0, 0.0);
            l("prop", "rock", 70.0, 20.0, 40.0);
            l("marker", 6, -320.0, -280.0, 45.0, 0, 45.0);
            l("marker", 7, 20.0, 30.0, 25.0);
        }
        l("marker", 9, -10.0, 15.0, "+0.5", 0);
    }
}

} // namespace world_gen
