#include "game/world/creatures/fish_types.h"

#include "engine/foundation/mm_file_system.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(fish_types, rows_in_index_order_with_their_meshes)
{
    ASSERT_EQ(43u, fish_types.size());
    std::set<std::string> meshes;
    for (uint32_t i = 0; i < fish_types.size(); ++i)
    {
        const fish_type& row = fish_types[i];
        EXPECT_EQ(int32_t(i), row.index);
        EXPECT_FALSE(row.display_name.empty()) << i;
        EXPECT_TRUE(row.mesh.empty()) << i;
        EXPECT_GT(row.length, 0.0f) << i;
        meshes.insert(row.mesh_path.c_str());
    }
    EXPECT_EQ(43u, meshes.size());
    EXPECT_STREQ("Anchovie", fish_types[0].display_name.c_str());
    EXPECT_STREQ("Cod", fish_types[9].display_name.c_str());
    EXPECT_EQ(1.0f, fish_types[9].length);
    EXPECT_STREQ("meshes/fish/animal_fish_snapper.mesh", fish_types[35].mesh_path.c_str());
    EXPECT_STREQ("Golden Snapper", fish_types[36].display_name.c_str());
    EXPECT_STREQ("meshes/fish/animal_fish_snapper_gold.mesh", fish_types[36].mesh_path.c_str());
    EXPECT_STREQ("Yellowfin Tuna", fish_types[42].display_name.c_str());
    EXPECT_EQ(0.2f, fish_types[42].habitat_a);
    EXPECT_EQ(0.5f, fish_types[42].habitat_b);
}
