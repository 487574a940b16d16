/*
 * Builds mesh files byte by byte, loads them through the file system and checks the parts that
 * result. load answers true on failure, so a good file is expected to give false. A failed load
 * must leave the mesh with no parts, even when it held some before.
 */
#include "engine/physics/mm_physics_mesh_data.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Vertex i is (i, 2i, -1) and the indices cycle through the vertices: with 4 vertices, index 5 is
// 5 % 4 = 1. The zero test avoids a modulo by zero.
test_bytes& part(test_bytes& b, uint16_t vertices, uint16_t indices)
{
    b.u16(vertices);
    for (uint16_t i = 0; i < vertices; ++i)
        b.f32(float(i)).f32(float(i) * 2.0f).f32(-1.0f);
    b.u16(indices);
    for (uint16_t i = 0; i < indices; ++i)
        b.u32(vertices != 0 ? i % vertices : 0);
    return b;
}

// Eight bytes; the part count is written as given, whether or not that many parts follow.
test_bytes header(uint16_t parts)
{
    test_bytes b;
    b.u32(0x12345678).u16(0xabcd).u16(parts);
    return b;
}

// Mesh files live under "rom/" in the data folder.
class physics_mesh_file : public testing::Test
{
protected:
    bool load(const std::string& bytes)
    {
        test_write_file(m_folder.file("rom/meshes/m.phys"), bytes);
        return mesh.load(files, mm_string("meshes/m.phys"));
    }

    mm_file_system files;
    mm_physics_mesh_data mesh;

private:
    test_temp_folder m_folder;
    // Declared after m_folder because its initialiser needs that folder's path.
    test_scoped_env m_data{"TIDEHOLLOW_DATA", m_folder.path()};
};

TEST_F(physics_mesh_file, parts_load_with_their_counts_and_values)
{
    test_bytes b = header(2);
    part(b, 3, 3);
    part(b, 4, 6);
    ASSERT_FALSE(load(b.bytes));
    ASSERT_EQ(mesh.parts.count, 2u);
    EXPECT_EQ(mesh.parts.at(0)->vertices.count, 3u);
    EXPECT_EQ(mesh.parts.at(0)->indices.count, 3u);
    EXPECT_EQ(mesh.parts.at(1)->vertices.count, 4u);
    EXPECT_EQ(mesh.parts.at(1)->indices.count, 6u);
    EXPECT_EQ(mesh.parts.at(1)->vertices.at(3)->y, 6.0f);
    EXPECT_EQ(mesh.parts.at(1)->indices.at(5)[0], 1u);

    // An empty mesh and trailing bytes are fine.
    EXPECT_FALSE(load(header(0).bytes));
    EXPECT_EQ(mesh.parts.count, 0u);
    test_bytes trailing = header(1);
    part(trailing, 1, 0).fill(7, 0xee);
    EXPECT_FALSE(load(trailing.bytes));
    EXPECT_EQ(mesh.parts.count, 1u);
}

TEST_F(physics_mesh_file, truncated_forged_and_unsafe_files_fail_with_no_part)
{
    test_bytes whole = header(2);
    part(whole, 3, 3);
    part(whole, 3, 3);

    test_bytes bad_index = header(1);
    // Replaces the index count 0 with 2 and adds the indices 0 and 3; with three vertices, 3 is
    // the first value out of range.
    part(bad_index, 3, 0).cut(2).u16(2).u32(0).u32(3);
    test_bytes nan_vertex = header(1);
    nan_vertex.u16(1).f32(0.0f).f32(std::numeric_limits<float>::quiet_NaN()).f32(0.0f).u16(0);
    test_bytes forged_parts = header(65535);
    part(forged_parts, 1, 1);
    // 65535 vertices would take 786420 bytes, and only 24 follow.
    test_bytes forged_vertices = header(1);
    forged_vertices.u16(65535).fill(24, 0);

    struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header cut", header(1).bytes.substr(0, 7)},
        {"last index cut", test_bytes(whole).cut(1).bytes},
        {"second part's vertices cut", test_bytes(whole).cut(20).bytes},
        {"index out of range", bad_index.bytes},
        {"coordinate not finite", nan_vertex.bytes},
        {"part count beyond the file", forged_parts.bytes},
        {"vertex count beyond the file", forged_vertices.bytes},
    };
    for (const auto& c : cases)
    {
        // A good load first gives the mesh two parts, so the count of 0 below proves that the
        // failure cleared them.
        ASSERT_FALSE(load(whole.bytes));
        EXPECT_TRUE(load(c.bytes)) << c.what;
        EXPECT_EQ(mesh.parts.count, 0u) << c.what;
    }
    EXPECT_TRUE(mesh.load(files, mm_string("meshes/missing.phys")));
    EXPECT_TRUE(mesh.load(files, mm_string("../escape.phys")));
}

} // namespace
