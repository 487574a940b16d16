/*
 * Loads the mesh files that the prop kinds name, plus the Christmas crate, and checks their
 * geometry against the sizes the kinds use. A first loop gathers each distinct stem with the size
 * of its first kind; the second reads the files and tests bounds, normals, winding and colours.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_mesh_file.h"
#include "game/world/objects/movables/movable_kind.h"
#include "tests/support/mesh_winding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace
{

// Every mesh a prop kind names is in the build's data and fills the box of the first kind
// that names it (the Christmas crate fills the loot crate's), with unit normals and more
// than one colour.
TEST(movable_meshes, every_kind_mesh_exists_and_fills_its_kinds_box)
{
    struct wanted
    {
        std::string stem;
        mm_vec3 size;
    };
    std::vector<wanted> meshes;
    std::set<std::string> seen;
    // insert reports false for a stem already seen, so kind 18 adds nothing after kind 1 has named
    // the same mesh.
    for (e_movable_kind kind = 0; kind < movable_kind_count; ++kind)
        if (seen.insert(movable_kind_mesh_stem(kind)).second)
            meshes.push_back({movable_kind_mesh_stem(kind), movable_kind_size(kind)});
    meshes.push_back({"crate_xmas", movable_kind_size(18)});

    mm_file_system files;
    for (const wanted& w : meshes)
    {
        SCOPED_TRACE(w.stem);
        mm_byte_buffer bytes;
        // read_file returns a true value when it fails, hence the ASSERT_FALSE.
        ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, ("meshes/" + w.stem + ".mesh").c_str()), bytes));
        mm_mesh_file file;
        file.read(bytes);
        ASSERT_EQ(file.sub_meshes.size(), 1u);
        const mm_mesh_file::sub_mesh& sub = file.sub_meshes[0];
        ASSERT_TRUE(file.usable(sub));
        EXPECT_EQ(sub.index_count % 3, 0u);
        // The tolerance grows with the largest edge above 1 m: 1e-5 for a mug, 2.5e-4 for the 25 m
        // rock, where float rounding is coarser.
        const double tolerance = 1e-5 * std::max({1.0f, w.size.x, w.size.y, w.size.z});
        EXPECT_NEAR(sub.bounds.min.x, -w.size.x / 2.0, tolerance);
        EXPECT_NEAR(sub.bounds.min.y, -w.size.y / 2.0, tolerance);
        EXPECT_NEAR(sub.bounds.min.z, -w.size.z / 2.0, tolerance);
        EXPECT_NEAR(sub.bounds.max.x, w.size.x / 2.0, tolerance);
        EXPECT_NEAR(sub.bounds.max.y, w.size.y / 2.0, tolerance);
        EXPECT_NEAR(sub.bounds.max.z, w.size.z / 2.0, tolerance);

        std::set<uint32_t> colours;
        bool unit_normals = true;
        for (const mm_vf_pos_clr_normal& v : file.vertex_lists[0].vertices)
        {
            colours.insert(v.color);
            // Stays false once a vertex fails, so a bad mesh is reported once and not for each
            // vertex.
            unit_normals = unit_normals && std::fabs(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz) - 1.0f) < 1e-4f;
        }
        EXPECT_TRUE(unit_normals);
        const uint32_t wrong = triangles_not_clockwise(file, sub);
        EXPECT_EQ(wrong, 0u);
        EXPECT_GT(colours.size(), 1u) << "a prop reads by its colours, not as a plain block";
    }
}

} // namespace
