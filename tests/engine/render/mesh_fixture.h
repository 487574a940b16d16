#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/render/mm_mesh_file.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

// A mesh file of two sub-meshes over two vertex lists: sub-mesh 0 draws indices 0 to 2 of
// list 0 (4 vertices), sub-mesh 1 draws indices 6 to 8 of list 1 (5 vertices) at level of
// detail 1. Vertex k of list l sits at (10 l + k, -k, l) with colour 0xff0000XX (XX = 10 l + k).
inline mm_mesh_file two_part_mesh()
{
    mm_mesh_file file;
    file.vertex_lists.resize(2);
    for (uint32_t l = 0; l < 2; ++l)
        for (uint32_t k = 0; k < 4 + l; ++k)
            file.vertex_lists[l].vertices.push_back(
                {float(10 * l + k), -float(k), float(l), 0xff000000u | (10 * l + k), 0.0f, 1.0f, 0.0f});
    file.indices = {0, 1, 2, 2, 3, 0, 4, 3, 1};
    mm_mesh_file::sub_mesh& a = file.sub_meshes.emplace_back();
    a.first_index = 0;
    a.index_count = 3;
    a.vertex_list = 0;
    a.bounds.min = {0, -3, 0};
    a.bounds.max = {3, 0, 0};
    mm_mesh_file::sub_mesh& b = file.sub_meshes.emplace_back();
    b.first_index = 6;
    b.index_count = 3;
    b.vertex_list = 1;
    b.level_of_detail = 1;
    b.bounds.min = {10, -4, 1};
    b.bounds.max = {14, 0, 1};
    b.first_name = mm_string("first");
    b.second_name = mm_string("second");
    return file;
}

inline std::string bytes_of(const mm_mesh_file& file)
{
    mm_byte_buffer bytes;
    EXPECT_TRUE(file.write(bytes));
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

inline mm_byte_buffer buffer_of(const std::string& bytes)
{
    mm_byte_buffer out;
    out.resize(uint32_t(bytes.size()));
    if (!bytes.empty())
        std::memcpy(out.data, bytes.data(), bytes.size());
    return out;
}
