#pragma once

#include "engine/render/mm_mesh_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// The block's mesh as tiles name it, below "rom/" of a data folder of the test's own.
constexpr const char* map_block_mesh_name = "meshes/test_block_40m.mesh";

// A cube of side 40 m about its origin in one colour, its faces clockwise seen from outside
// as the renderer's front faces are.
inline std::string map_block_mesh_bytes()
{
    mm_mesh_file file;
    file.vertex_lists.emplace_back();
    const double h = 20.0;
    const mm_vec3_f64 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.0, -1.0})
        {
            // Tangents with t1 x t2 along the outward normal: the corners below run
            // anticlockwise seen from outside, and the indices take them the other way.
            mm_vec3_f64 t1 = axes[(axis + 1) % 3], t2 = axes[(axis + 2) % 3];
            if (sign < 0)
                std::swap(t1, t2);
            const mm_vec3_f64 n{axes[axis].x * sign, axes[axis].y * sign, axes[axis].z * sign};
            const uint16_t base = uint16_t(file.vertex_lists[0].vertices.size());
            const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners)
                file.vertex_lists[0].vertices.push_back(
                    {float((n.x + c[0] * t1.x + c[1] * t2.x) * h), float((n.y + c[0] * t1.y + c[1] * t2.y) * h),
                     float((n.z + c[0] * t1.z + c[1] * t2.z) * h), 0xff4080c0u, float(n.x), float(n.y), float(n.z)});
            for (uint16_t i : {0, 2, 1, 0, 3, 2})
                file.indices.push_back(uint16_t(base + i));
        }
    mm_mesh_file::sub_mesh part;
    part.index_count = uint32_t(file.indices.size());
    part.bounds = {{-h, -h, -h}, {h, h, h}};
    file.sub_meshes.push_back(part);
    mm_byte_buffer bytes;
    EXPECT_TRUE(file.write(bytes));
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}
