#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

// The bins of the surface queries against their definition, worked out here from the grid
// points an update binned: each bin holds, in triangle order, every triangle whose corners'
// bins span it, moved by whole patches where it crosses the patch's edge. A calm sea's bins
// are gathered bin by bin, a rough one's placed triangle by triangle; both must give this.

namespace
{

struct ocean_bins_case
{
    const char* name;
    float wind;
    // Whether every grid point stays within its quads' reach, so the bins are gathered.
    bool near_rest;
};

int32_t ocean_bins_test_bin(double coordinate)
{
    return int32_t(std::floor((coordinate + 104.0) / 6.5));
}

} // namespace

TEST(ocean_wave_bins, each_bin_holds_the_triangles_that_span_it_in_triangle_order)
{
    const ocean_bins_case cases[] = {
        {"calm", 5.0f, true},
        {"rough", 15.0f, false},
    };
    for (const ocean_bins_case& c : cases)
    {
        mm_resource_manager resources;
        c_resource_manager_deferred deferred;
        c_scene_ocean ocean;
        uint32_t seed = 3;
        ocean.set_wave_targets(0.0f, c.wind / 60.0f, 5e-5f);
        ocean.init(nullptr, deferred, seed);
        ocean.wind_z = c.wind;
        ocean.wave_thread.wait_until_done();
        // Several updates, so that the bins are made again over storage an earlier one left.
        for (uint32_t t = 1; t <= 40; ++t)
        {
            ocean.update(deferred, t * 7);
            deferred.execute_all(resources);
            ocean.wave_thread.wait_until_done();
        }

        const ocean_wave_cell* cells = ocean.wave_thread.target_cells;
        const ocean_wave_point* points = cells[0].points;
        const uint16_t* corners = cells[0].corners;
        ASSERT_NE(points, nullptr) << c.name;
        ASSERT_NE(corners, nullptr) << c.name;

        bool near_rest = true;
        for (uint32_t r = 0; r < ocean_grid_side; ++r)
        {
            for (uint32_t col = 0; col < ocean_grid_side; ++col)
            {
                const ocean_wave_point& p = points[r * ocean_grid_side + col];
                const int32_t bx = ocean_bins_test_bin(p.x);
                const int32_t bz = ocean_bins_test_bin(p.z);
                near_rest = near_rest && bx >= (int32_t(col) - 1) >> 1 && bx <= int32_t(col) >> 1 &&
                            bz >= (int32_t(r) - 1) >> 1 && bz <= int32_t(r) >> 1;
            }
        }
        EXPECT_EQ(near_rest, c.near_rest) << c.name;

        std::vector<std::vector<ocean_wave_binned_triangle>> expected(ocean_cell_count);
        for (uint32_t t = 0; t < ocean_triangle_count; ++t)
        {
            int32_t lo[2] = {INT32_MAX, INT32_MAX};
            int32_t hi[2] = {INT32_MIN, INT32_MIN};
            for (uint32_t k = 0; k < 3; ++k)
            {
                const ocean_wave_point& p = points[corners[t * 3 + k]];
                const int32_t b[2] = {ocean_bins_test_bin(p.x), ocean_bins_test_bin(p.z)};
                for (uint32_t axis = 0; axis < 2; ++axis)
                {
                    lo[axis] = std::min(lo[axis], b[axis]);
                    hi[axis] = std::max(hi[axis], b[axis]);
                }
            }
            // A triangle is kept in at most 16 bins, columns first.
            uint32_t kept = 0;
            for (int32_t i = lo[0]; i <= hi[0] && kept < 16; ++i)
            {
                for (int32_t j = lo[1]; j <= hi[1] && kept < 16; ++j, ++kept)
                {
                    const uint32_t cell = uint32_t(i & 31) * ocean_cells_per_side + uint32_t(j & 31);
                    expected[cell].push_back({uint16_t(t), int16_t(-(i >> 5)), int16_t(-(j >> 5))});
                }
            }
        }

        for (uint32_t cell = 0; cell < ocean_cell_count; ++cell)
        {
            const std::vector<ocean_wave_binned_triangle>& want = expected[cell];
            ASSERT_EQ(cells[cell].binned_count, std::min<size_t>(want.size(), ocean_cell_capacity))
                << c.name << ", bin " << cell;
            for (uint32_t k = 0; k < cells[cell].binned_count; ++k)
            {
                const ocean_wave_binned_triangle& got = cells[cell].binned[k];
                ASSERT_TRUE(got.triangle == want[k].triangle && got.patches_x == want[k].patches_x &&
                            got.patches_z == want[k].patches_z)
                    << c.name << ", bin " << cell << ", entry " << k << ": triangle " << got.triangle << " ("
                    << got.patches_x << ", " << got.patches_z << "), expected " << want[k].triangle << " ("
                    << want[k].patches_x << ", " << want[k].patches_z << ")";
            }
        }
    }
}
