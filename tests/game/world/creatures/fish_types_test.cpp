/*
 * Checks the fish table in two passes: first the rows alone, for order, distinct mesh paths and
 * sample values, then each row's mesh file, read from the data folder and measured against the
 * row's length.
 */
#include "game/world/creatures/fish_types.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_mesh_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(fish_types, rows_in_index_order_with_their_meshes)
{
    ASSERT_EQ(43u, fish_types.size());
    // A set drops repeats, so it reaches 43 only if no two fish share a mesh path.
    std::set<std::string> meshes;
    for (uint32_t i = 0; i < fish_types.size(); ++i)
    {
        const fish_type& row = fish_types[i];
        EXPECT_EQ(int32_t(i), row.index);
        EXPECT_FALSE(row.display_name.empty()) << i;
        // Rows hold no loaded mesh here; the test below reads into a local mesh, so it leaves this
        // null in whichever order the two run.
        EXPECT_EQ(row.mesh.get(), nullptr) << i;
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

TEST(fish_types, every_mesh_loads_from_the_data_folder_at_the_species_length)
{
    mm_file_system files;
    for (const fish_type& row : fish_types)
    {
        mm_byte_buffer bytes;
        // read_file returns false on success.
        ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, row.mesh_path), bytes)) << row.mesh_path.c_str();
        mm_mesh_file mesh;
        mesh.read(bytes);
        ASSERT_EQ(1u, mesh.sub_meshes.size());
        // The length may be off by 5 percent: the cod, at 1.0, must measure between 0.95 and 1.05.
        const mm_mesh_file::sub_mesh& part = mesh.sub_meshes[0];
        // Nose to tail along +y.
        EXPECT_NEAR(row.length, part.bounds.max.y - part.bounds.min.y, row.length * 0.05) << row.mesh_path.c_str();
        EXPECT_LT(part.bounds.max.x - part.bounds.min.x, row.length) << row.mesh_path.c_str();
    }
}
