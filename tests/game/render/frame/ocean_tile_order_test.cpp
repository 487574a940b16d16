#include "game/render/frame/ocean_tile_order.h"
#include "game/render/submission/scene_world_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

double distance_to(const mm_aabb_f64& b, const mm_vec3& eye)
{
    const double dx = std::max({b.min.x - eye.x, 0.0, eye.x - b.max.x});
    const double dy = std::max({b.min.y - eye.y, 0.0, eye.y - b.max.y});
    const double dz = std::max({b.min.z - eye.z, 0.0, eye.z - b.max.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

// The sea's patches as the ocean lists them for an eye off the grid's centre (the coarse far
// ones first): the order draws each patch after every nearer one, starting with the patch
// under the eye, and patches at one distance keep the lists' order.
TEST(ocean_tile_order, the_patches_go_nearest_first_and_equal_distances_keep_their_order)
{
    const mm_vec3 eye{37.0f, 2.0f, -150.0f};
    mm_queue<ocean_patch_draw> patches;
    ocean_collect_patches({eye.x, eye.y, eye.z}, 8000.0f, patches);
    ASSERT_GT(patches.size(), 100u);
    mm_queue<c_render_single_transform_mesh_record> tiles;
    for (const ocean_patch_draw& patch : patches)
        tiles.emplace_back()->bounds = {{patch.box.min.x, -3.0, patch.box.min.z}, {patch.box.max.x, 3.0, patch.box.max.z}};
    ASSERT_GT(distance_to(tiles.at(0)->bounds, eye), 1000.0) << "the lists start far away";

    std::vector<uint32_t> order;
    ocean_tiles_near_first(tiles, eye, order);
    ASSERT_EQ(order.size(), tiles.size());
    std::vector<bool> seen(tiles.size(), false);
    for (size_t k = 0; k < order.size(); ++k)
    {
        ASSERT_LT(order[k], tiles.size());
        EXPECT_FALSE(seen[order[k]]) << "tile " << order[k] << " twice";
        seen[order[k]] = true;
        if (k > 0)
        {
            const double before = distance_to(tiles.at(order[k - 1])->bounds, eye);
            const double now = distance_to(tiles.at(order[k])->bounds, eye);
            EXPECT_LE(before, now) << "at " << k;
            if (before == now)
            {
                EXPECT_LT(order[k - 1], order[k]) << "equal distances in the lists' order, at " << k;
            }
        }
    }
    EXPECT_EQ(distance_to(tiles.at(order[0])->bounds, eye), 0.0) << "the patch under the eye first";

    // Four tiles about the eye at one distance, listed in turn, and one nearer listed last.
    mm_queue<c_render_single_transform_mesh_record> ring;
    const double at[][2] = {{10.0, 0.0}, {-10.0, 0.0}, {0.0, 10.0}, {0.0, -10.0}, {4.0, 4.0}};
    for (const auto& c : at)
        ring.emplace_back()->bounds = {{c[0] - 1.0, -1.0, c[1] - 1.0}, {c[0] + 1.0, 1.0, c[1] + 1.0}};
    ocean_tiles_near_first(ring, {0.0f, 0.0f, 0.0f}, order);
    EXPECT_EQ(order, (std::vector<uint32_t>{4, 0, 1, 2, 3}));
}
