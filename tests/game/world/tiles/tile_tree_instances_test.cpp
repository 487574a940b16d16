/*
 * Loads a tile's tree instance file into the tree store and checks that positions given relative
 * to the tile end up at the right place in the world.
 */
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/data_folder.h"
#include "support/tree_world.h"

#include <gtest/gtest.h>

namespace
{
using tile_tree_instances = test_data_files;
} // namespace

TEST_F(tile_tree_instances, a_tiles_trees_reach_the_tree_store_at_its_cell)
{
    // The second tree leaves out y and w and must get height 0 and scale 1.
    put("rom/data/tiles/island_instances.xml",
        "<Trees><T><p x=\"10\" y=\"2\" z=\"-20\" w=\"1.5\"/></T><T><p x=\"3\" z=\"4\"/></T></Trees>");
    tree_world world;
    load_tile_tree_instances(m_files, world.trees, mm_string("data/tiles/island_instances.xml"), -3, 7);
    // Both lie in the 500 m tree cell centred on (-3000, 7000).
    const tree_cell& cell = world.cell_at({-2990.0, 2.0, 6980.0});
    ASSERT_EQ(cell.trees.size(), 2u);
    // Stored positions are relative to the tree cell's origin, so the origin is added back: tile x
    // -3 is centred on -3000, and -3000 + 10 = -2990. Likewise z is 7000 - 20 = 6980.
    EXPECT_DOUBLE_EQ(cell.origin().x + cell.trees.get(0).x, -2990.0);
    EXPECT_FLOAT_EQ(cell.trees.get(0).y, 2.0f);
    EXPECT_DOUBLE_EQ(cell.origin().z + cell.trees.get(0).z, 6980.0);
    EXPECT_FLOAT_EQ(cell.trees.get(0).scale, 1.5f);
    EXPECT_DOUBLE_EQ(cell.origin().x + cell.trees.get(1).x, -2997.0);
    EXPECT_FLOAT_EQ(cell.trees.get(1).y, 0.0f);
    EXPECT_FLOAT_EQ(cell.trees.get(1).scale, 1.0f);

    // A missing file adds nothing.
    load_tile_tree_instances(m_files, world.trees, mm_string("data/tiles/none_instances.xml"), -3, 7);
    EXPECT_EQ(cell.trees.size(), 2u);
}
