/*
 * Checks that writing one map geometry to several paths is all or nothing. A geometry that cannot
 * be serialised must leave the bytes already on disk alone, and a valid one must reach both paths
 * with identical bytes. The same two destinations serve both halves, so the refused write has to
 * come first, while the old contents are still there to compare.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "support/data_folder.h"
#include "support/kept_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{

using tile_editor_map_write = test_data_files;

std::string bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A map whose document fails (a list past the binary form's limit) leaves every copy as it
// was; a whole one is written to each.
TEST_F(tile_editor_map_write, a_map_its_document_refuses_leaves_every_copy_as_it_was)
{
    const std::string beside = put("rom/data/tiles/t_map_geometry.bin", "old map");
    const std::string asset = put("assets/t_map_geometry.bin", "old asset map");
    // One destination is given relative to the rom root and the other as an absolute path, so a
    // single call covers both kinds of root.
    const mm_file_path paths[] = {mm_file_path(mm_file_root_rom, mm_string("data/tiles/t_map_geometry.bin")),
                                  mm_file_path(mm_file_root_absolute, mm_string(asset.c_str()))};

    c_tile_map_geometry too_long;
    for (uint32_t i = 0; i < 40000; ++i)
        too_long.layers[0].vertices.push_back(mm_vec3{float(i), 0.0f, 0.0f});
    test_kept_log log;
    EXPECT_FALSE(tile_editor_write_map_geometry(m_files, too_long, {paths[0], paths[1]}));
    EXPECT_EQ(bytes_of(beside), "old map");
    EXPECT_EQ(bytes_of(asset), "old asset map");
    EXPECT_EQ(log.count("map geometry could not be serialised"), 1u);

    c_tile_map_geometry whole;
    for (const mm_vec3 v : {mm_vec3{0, 0, 0}, mm_vec3{1, 0, 0}, mm_vec3{0, 0, 1}})
        whole.layers[0].vertices.push_back(v);
    for (uint16_t i : {0, 1, 2})
        whole.layers[0].indices.push_back(i);
    EXPECT_TRUE(tile_editor_write_map_geometry(m_files, whole, {paths[0], paths[1]}));
    EXPECT_EQ(bytes_of(asset), bytes_of(beside));
    c_tile_map_geometry read;
    // Loading through the rom-relative name shows that the bytes form a readable map, which two
    // equal files alone would not prove.
    ASSERT_TRUE(read.load_file(m_files, mm_string("data/tiles/t_map_geometry.bin")));
    EXPECT_EQ(read.layers[0].indices.size(), 3u);
}

} // namespace
