/*
 * Checks mm_geometry_data, which holds a vertex block and a block of 16-bit indices sized from the
 * counts given at construction. The tests write quads through its methods, then read the raw
 * blocks back as indices or as vertex structs whose layout matches the vertex size. Empty,
 * oversized and out-of-range requests are covered as well.
 */
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_vertex_formats.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <vector>

namespace
{

// The block must hold exactly two bytes per index, or the copy would overrun the vector or leave
// zeros at its end.
template <uint32_t size>
std::vector<uint16_t> indices_of(const mm_geometry_data<size>& g)
{
    std::vector<uint16_t> out(g.index_count);
    std::memcpy(out.data(), g.indices.data, g.indices.size);
    return out;
}

TEST(geometry_data, quad_indices_follow_the_two_triangle_pattern)
{
    mm_geometry_data<24> g(8, 12);
    EXPECT_EQ(g.vertices.size, 8u * 24);
    EXPECT_EQ(g.indices.size, 24u);
    // Each quad owns four vertices, so the second repeats the first pattern plus 4: 1, 0, 3
    // becomes 5, 4, 7.
    g.write_quad_indices(2);
    EXPECT_EQ(indices_of(g), (std::vector<uint16_t>{1, 0, 3, 3, 2, 1, 5, 4, 7, 7, 6, 5}));

    // More quads than the indices hold write only those that fit.
    mm_geometry_data<24> small(4, 6);
    // Five quads would need 30 indices; six are there, enough for one.
    small.write_quad_indices(5);
    EXPECT_EQ(indices_of(small), (std::vector<uint16_t>{1, 0, 3, 3, 2, 1}));
}

TEST(geometry_data, forty_byte_vertices_get_aligned_blocks_sized_by_their_counts)
{
    mm_geometry_data<40> none(0, 0);
    EXPECT_EQ(none.vertices.data, nullptr);
    EXPECT_EQ(none.indices.data, nullptr);
    // With null blocks both calls must return without writing.
    none.write_quad_indices(0);
    none.write_quad_indices(3);
    EXPECT_EQ(none.indices.size, 0u);

    mm_geometry_data<40> g(12, 18);
    EXPECT_EQ(g.vertices.size, 480u);
    EXPECT_EQ(g.indices.size, 36u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(g.vertices.data) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(g.indices.data) % 16, 0u);
    // A known fill makes any index written for zero quads visible.
    std::memset(g.indices.data, 0xee, g.indices.size);
    g.write_quad_indices(0);
    EXPECT_EQ(indices_of(g), std::vector<uint16_t>(18, 0xeeee));

    // Counts whose bytes do not fit in 32 bits get no block, and say so.
    mm_geometry_data<40> huge(0x10000000u, 0x80000001u);
    // In 32 bits, 0x80000001 indices of two bytes would wrap to a size of 2. Zeroed counts keep
    // later writes from trusting the huge ones.
    EXPECT_EQ(huge.vertex_count, 0u);
    EXPECT_EQ(huge.index_count, 0u);
    EXPECT_EQ(huge.vertices.data, nullptr);
    huge.write_quad_indices(4);
}

TEST(geometry_data, quad_rect_uv_and_colour_land_in_the_vertex_layout)
{
    mm_geometry_data<24> g(8, 0);
    g.set_quad_rect(1, 1.0f, 2.0f, 3.0f, 4.0f);
    g.set_quad_uv(1, 0.0f, 0.25f, 0.5f, 1.0f);
    g.set_color(0xff0080ffu);
    // Out-of-range quads are ignored.
    g.set_quad_rect(2, 9.0f, 9.0f, 9.0f, 9.0f);

    auto* v = reinterpret_cast<const mm_vf_pos_uv_clr*>(g.vertices.data);
    // Rows are x, y, z, u, v. The corners run (x0, y0), (x0, y1), (x1, y1), (x1, y0), and z is 0.
    const float expected[4][5] = {
        {1, 2, 0, 0.0f, 0.25f}, {1, 4, 0, 0.0f, 1.0f}, {3, 4, 0, 0.5f, 1.0f}, {3, 2, 0, 0.5f, 0.25f}};
    for (int i = 0; i < 4; ++i)
    {
        // Quad 1 starts at vertex 4.
        const mm_vf_pos_uv_clr& vertex = v[4 + i];
        EXPECT_EQ(vertex.x, expected[i][0]);
        EXPECT_EQ(vertex.y, expected[i][1]);
        EXPECT_EQ(vertex.z, expected[i][2]);
        EXPECT_EQ(vertex.u, expected[i][3]);
        EXPECT_EQ(vertex.v, expected[i][4]);
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v[i].color, 0xff0080ffu);
}

TEST(geometry_data, bounds_of_the_vertex_positions)
{
    mm_geometry_data<28> empty(0, 0);
    // With no vertices the box stays inverted, minimum above maximum.
    mm_aabb_f64 box;
    empty.compute_bounds(box);
    EXPECT_EQ(box.min.x, DBL_MAX);
    EXPECT_EQ(box.max.z, -DBL_MAX);

    mm_geometry_data<28> g(4, 0);
    // The y values are given high to low, yet the bounds must come out ordered, from -3 to 2.
    g.set_quad_rect(0, -1.0f, 2.0f, 5.0f, -3.0f);
    g.set_quad_normal(0, 0.0f, 0.0f, 1.0f);
    g.compute_bounds(box);
    EXPECT_EQ(box.min.x, -1.0);
    EXPECT_EQ(box.min.y, -3.0);
    EXPECT_EQ(box.max.x, 5.0);
    EXPECT_EQ(box.max.y, 2.0);
    EXPECT_EQ(box.max.z, 0.0);
    EXPECT_EQ(reinterpret_cast<const mm_vf_pos_clr_normal*>(g.vertices.data)[3].nz, 1.0f);
}

} // namespace
