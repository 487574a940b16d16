#include "tools/world_generator/world_gen_families.h"

#include <cstdio>

namespace world_gen
{

void add_ice_shelf_rows(std::vector<world_gen_row>& rows)
{
    // Twelve floes, each in four quarter turns about the tile's middle: a flat snow slab
    // behind ice cliffs.
    for (int n = 1; n <= 12; ++n)
    {
        world_gen_random random{uint64_t(n) * 7919u + 17u};
        // Each lobe: a level slab (x, z, half size, turn) ending in a cliff.
        std::vector<std::array<double, 4>> lobes;
        const int count = 2 + n % 4;
        for (int k = 0; k < count; ++k)
            lobes.push_back({random.range(-220.0, 220.0), random.range(-220.0, 220.0), random.range(60.0, 200.0),
                             random.range(0.0, 180.0)});
        for (int q = 0; q < 4; ++q)
        {
            char name[32];
            std::snprintf(name, sizeof name, "ice_shelf_%02d_rot_%d", n, q);
            world_gen_row& row = world_gen_single_row(rows, name, biome::arctic, -40.0f, 25.0);
            row.is_island = false;
            world_gen_lines l(row.tile_lines, name);
            l("base", -50.0);
            l("noise", 0.0);
            l("warp", 30.0);
            l("trees", 0.0, 0.0);
            for (const auto& lobe : lobes)
            {
                // A quarter turn q times: (x, z) -> (z, -x).
                double x = lobe[0], z = lobe[1];
                for (int t = 0; t < q; ++t)
                {
                    const double turned = z;
                    z = -x;
                    x = turned;
                }
                l("pad", x, z, lobe[2], lobe[2] * 0.6, lobe[3] + 90.0 * q, 3.0, 12.0);
            }
        }
    }
}

} // namespace world_gen
