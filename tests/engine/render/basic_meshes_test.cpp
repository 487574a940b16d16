#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_mesh_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// The basic meshes that the build writes into the data folder.
TEST(basic_meshes, fill_their_bounds_and_face_the_way_their_normals_do)
{
    struct shape
    {
        const char* name;
        mm_vec3_f64 min;
        mm_vec3_f64 max;
        bool inward;
        // The gizmo handles are wound the other way (the way the renderer culls).
        bool clockwise = false;
    };
    const shape shapes[] = {
        {"unit_cube", {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, false},
        {"unit_cube_centred", {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, false},
        {"unit_sphere", {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, false},
        {"sky_sphere", {-1, -1, -1}, {1, 1, 1}, true},
        {"unit_cylinder", {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, false},
        {"unit_cone", {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, false},
        {"unit_octagonal_prism", {-0.5, 0, -0.5}, {0.5, 1, 0.5}, false},
        {"donut_mesh", {-0.5, -0.5, -0.15}, {0.5, 0.5, 0.15}, false},
        // Flat on the floor, pointing along +x: the workbench's marker lies under the vehicle.
        {"editor_arrow", {0, 0, -0.15}, {1, 0.02, 0.15}, false},
        {"axis_bar", {-0.05, 0, -0.05}, {0.05, 1, 0.05}, false},
        {"rotation_widget", {-0.5, -0.02, -0.5}, {0.5, 0.02, 0.5}, false, true},
        {"graphics/arrow", {-0.0055, 0, -0.0055}, {0.0055, 0.0125, 0.0055}, false, true},
        {"graphics/scale", {-0.0055, 0, -0.0055}, {0.0055, 0.0125, 0.0055}, false, true},
        {"graphics/torus", {-0.43, -0.03, -0.43}, {0.43, 0.03, 0.43}, false, true},
    };
    mm_file_system files;
    for (const shape& s : shapes)
    {
        SCOPED_TRACE(s.name);
        mm_byte_buffer bytes;
        const std::string name = s.name;
        const std::string path = (name.starts_with("graphics/") ? "" : "meshes/") + name + ".mesh";
        ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, path.c_str()), bytes));
        mm_mesh_file file;
        file.read(bytes);
        ASSERT_EQ(file.sub_meshes.size(), 1u);
        const mm_mesh_file::sub_mesh& sub = file.sub_meshes[0];
        ASSERT_TRUE(file.usable(sub));
        ASSERT_GT(sub.index_count, 0u);
        EXPECT_EQ(sub.index_count % 3, 0u);
        EXPECT_EQ(file.vertex_lists[0].vertex_format, 19u);
        const double tolerance = 1e-5;
        EXPECT_NEAR(sub.bounds.min.x, s.min.x, tolerance);
        EXPECT_NEAR(sub.bounds.min.y, s.min.y, tolerance);
        EXPECT_NEAR(sub.bounds.min.z, s.min.z, tolerance);
        EXPECT_NEAR(sub.bounds.max.x, s.max.x, tolerance);
        EXPECT_NEAR(sub.bounds.max.y, s.max.y, tolerance);
        EXPECT_NEAR(sub.bounds.max.z, s.max.z, tolerance);

        const auto& v = file.vertex_lists[0].vertices;
        int wrong = 0;
        for (const mm_vf_pos_clr_normal& p : v)
        {
            EXPECT_NEAR(std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz), 1.0, 1e-5);
            EXPECT_EQ(p.color, 0xffffffffu);
            if (s.inward)
            {
                EXPECT_LT(p.nx * p.x + p.ny * p.y + p.nz * p.z, 0.0f);
            }
        }
        for (uint32_t t = 0; t < sub.index_count; t += 3)
        {
            const mm_vf_pos_clr_normal& a = v[file.indices[t]];
            const mm_vf_pos_clr_normal& b = v[file.indices[t + 1]];
            const mm_vf_pos_clr_normal& c = v[file.indices[t + 2]];
            double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
            double e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
            double face[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                              e1[0] * e2[1] - e1[1] * e2[0]};
            double n[3] = {a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
            const double facing = face[0] * n[0] + face[1] * n[1] + face[2] * n[2];
            if (s.clockwise ? facing >= 0.0 : facing <= 0.0)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
