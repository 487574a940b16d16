/*
 * Checks the CPU-side triangle generator without any GL: vertex and index counts, winding,
 * colours, transforms and back faces. One test sweeps all 67 kinds in four forms against a table
 * of sizes and a general shape check, and the others pin exact numbers for a few chosen kinds.
 * Buffers are reused from build to build, so the expected counts hold only if each build discards
 * what the previous one left.
 */
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"
#include "game/vehicle/definitions/surfaces/surface_shape_table.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct sizes
{
    uint32_t vertices;
    uint32_t indices;
};

// Single-sided vertex and index counts of the plain and the outlined generator.
void expected_sizes(uint32_t kind, sizes& plain, sizes& outlined)
{
    // Outlining one face with n corners adds 2n vertices and 2n rim triangles. A square goes from
    // 4 vertices and 6 indices to 4 + 8 = 12 and 6 + 24 = 30, a triangle from 3 and 3 to 9 and 21.
    // Kinds 4 and 5 grow by the same 8 and 24 as a single square, and kind 3 is the same in both
    // forms.
    switch (kind)
    {
    case 0:
        plain = outlined = {0, 0};
        return;
    case 3:
        plain = outlined = {25, 72};
        return;
    case 4:
    case 5:
        plain = {12, 30};
        outlined = {20, 54};
        return;
    case 1:
    case 6:
        plain = {4, 6};
        outlined = {12, 30};
        return;
    case 2:
    case 7:
    case 8:
        plain = {3, 3};
        outlined = {9, 21};
        return;
    default:
        // The remaining kinds take their corner count from the surface table; anything other than
        // 4 is expected to be a triangle. The kind indexes the table directly, so it must be one
        // the table holds.
        if (surface_shape_table()[kind].corner_count == 4)
        {
            plain = {4, 6};
            outlined = {12, 30};
        }
        else
        {
            plain = {3, 3};
            outlined = {9, 21};
        }
    }
}

mm_vec3 position(const mm_vf_pos_clr_normal& v)
{
    return {v.x, v.y, v.z};
}

mm_vec3 normal(const mm_vf_pos_clr_normal& v)
{
    return {v.nx, v.ny, v.nz};
}

// Every index inside the buffer, and every triangle clockwise seen from the side its
// vertices' normal points to.
void expect_well_formed(const c_triangle_buffer& b)
{
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next build.
    // The index check below has to be fatal because the same indices are used to fetch vertices.
    ASSERT_EQ(b.indices.size() % 3, 0u);
    for (uint32_t t = 0; t < b.indices.size(); t += 3)
    {
        uint16_t i[3] = {b.indices.get(t), b.indices.get(t + 1), b.indices.get(t + 2)};
        for (uint16_t k : i)
            ASSERT_LT(k, b.vertices.size());
        const mm_vf_pos_clr_normal* v[3] = {&b.vertices.get(i[0]), &b.vertices.get(i[1]), &b.vertices.get(i[2])};
        mm_vec3 n = normal(*v[0]);
        // Shading is flat: the three corners must carry exactly the same normal, which lets the
        // winding check use the first one alone.
        for (const mm_vf_pos_clr_normal* w : v)
        {
            EXPECT_EQ(w->nx, n.x);
            EXPECT_EQ(w->ny, n.y);
            EXPECT_EQ(w->nz, n.z);
        }
        mm_vec3 e1, e2, right_hand;
        math_vec3_sub(e1, position(*v[1]), position(*v[0]));
        math_vec3_sub(e2, position(*v[2]), position(*v[1]));
        math_vec3_cross(right_hand, e1, e2);
        // The cross product points away from the normal when the triangle is clockwise from the
        // normal's side. A right triangle with legs of 0.25 and a unit normal gives -0.0625. The
        // small negative limit also rejects triangles without area, whose product is 0.
        EXPECT_LT(math_vec3_dot(right_hand, n), -1e-7f) << "triangle " << t / 3;
    }
}

uint32_t count_color(const c_triangle_buffer& b, uint32_t color)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < b.vertices.size(); ++i)
        n += b.vertices.get(i).color == color;
    return n;
}

} // namespace

TEST(triangle_buffer, every_kind_and_variant_has_its_sizes_and_clockwise_triangles)
{
    // A default-constructed matrix is relied on to be the identity, here and wherever mm_mat4{} is
    // passed.
    const mm_mat4 identity;
    c_triangle_buffer b;
    for (uint32_t kind = 0; kind < 67; ++kind)
    {
        SCOPED_TRACE(kind);
        sizes plain, outlined;
        expected_sizes(kind, plain, outlined);
        for (bool double_sided : {false, true})
        {
            SCOPED_TRACE(double_sided ? "double-sided" : "single-sided");
            uint32_t factor = double_sided ? 2 : 1;
            b.build_shape(kind, 0, identity, double_sided);
            EXPECT_EQ(b.shape, kind);
            EXPECT_EQ(b.vertices.size(), plain.vertices * factor);
            EXPECT_EQ(b.indices.size(), plain.indices * factor);
            expect_well_formed(b);

            b.build_shape_outlined(kind, 0, identity, double_sided);
            EXPECT_EQ(b.vertices.size(), outlined.vertices * factor);
            EXPECT_EQ(b.indices.size(), outlined.indices * factor);
            expect_well_formed(b);
        }
    }
}

TEST(triangle_buffer, outlined_faces_use_the_inset_corners)
{
    c_triangle_buffer b;
    b.build_shape_outlined(9, 0, mm_mat4{}, false);
    ASSERT_EQ(b.vertices.size(), 12u);
    // Vertices 6 and 10 are the same inset corner stored twice, once in the rim colour and once in
    // white, so the colour changes sharply at the edge instead of blending across the face.
    expect_near(position(b.vertices.get(6)), {0.120482f, 0.125f, -0.0027923f});
    expect_near(position(b.vertices.get(10)), {0.120482f, 0.125f, -0.0027923f});
    EXPECT_EQ(b.vertices.get(6).color, c_triangle_buffer::color_rim);
    EXPECT_EQ(b.vertices.get(10).color, c_triangle_buffer::color_white);
    expect_near(normal(b.vertices.get(0)), {0.0f, 1.0f, 0.0f});

    // The square drawn by code insets to 1 / 8.3.
    b.build_shape_outlined(1, 0, mm_mat4{}, false);
    expect_near(position(b.vertices.get(4)), {-0.1204819f, 0.125f, -0.1204819f});
    expect_near(position(b.vertices.get(6)), {0.1204819f, 0.125f, 0.1204819f});
}

TEST(triangle_buffer, the_transmission_ring_takes_the_colour_of_its_type)
{
    struct
    {
        uint32_t transmission;
        uint32_t ring;
    } cases[] = {{0, 0xFFFFFFFFu}, {1, 0xFF00A3FFu}, {2, 0xFF808000u}, {3, 0xFFFF6000u}, {7, 0xFF000000u}};
    c_triangle_buffer b;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.transmission);
        for (bool outlined : {false, true})
        {
            if (outlined)
                b.build_shape_outlined(3, c.transmission, mm_mat4{}, false);
            else
                b.build_shape(3, c.transmission, mm_mat4{}, false);
            // 16 ring and 9 disc vertices make up all 25, so no vertex may have a third colour.
            // The two counts stay apart only because no ring colour listed above equals the disc
            // colour.
            EXPECT_EQ(count_color(b, c.ring), 16u);
            EXPECT_EQ(count_color(b, c_triangle_buffer::color_disc), 9u);
        }
    }
    // The outer octagon's flat sides lie 0.0625 m from the centre.
    b.build_shape(3, 2, mm_mat4{}, false);
    mm_vec3 a = position(b.vertices.get(17)), c = position(b.vertices.get(18));
    // The midpoint of two neighbouring corners gives the distance to a flat side; the corners
    // themselves lie farther out, at about 0.0625 / cos(22.5°) = 0.0676. Height is left out
    // because the ring lies in the xz plane.
    EXPECT_NEAR(std::hypot((a.x + c.x) / 2.0f, (a.z + c.z) / 2.0f), 0.0625f, 1e-6f);
}

TEST(triangle_buffer, transforms_move_points_and_turn_normals_without_renormalising)
{
    // A quarter turn about z (x to y) scaled by 2, then moved by (1, 2, 3).
    mm_mat4 m;
    // Elements 0 to 2 are the image of x, 4 to 6 that of y and 8 to 10 that of z, with the
    // translation in 12 to 14. So x goes to (0, 2, 0) and y to (-2, 0, 0).
    m.m[0] = 0.0f;
    m.m[1] = 2.0f;
    m.m[4] = -2.0f;
    m.m[5] = 0.0f;
    m.m[10] = 2.0f;
    m.m[12] = 1.0f;
    m.m[13] = 2.0f;
    m.m[14] = 3.0f;
    c_triangle_buffer b;
    b.build_shape(1, 0, m, false);
    ASSERT_EQ(b.vertices.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        // The face's normal (0, 1, 0) becomes (-2, 0, 0): it takes the scale of 2 but not the
        // translation.
        EXPECT_NEAR(math_vec3_length(normal(b.vertices.get(i))), 2.0f, 1e-6f);
        expect_near(normal(b.vertices.get(i)), {-2.0f, 0.0f, 0.0f});
    }
    // (-0.125, 0.125, -0.125) -> (-0.25, -0.25, -0.25) + (1, 2, 3).
    expect_near(position(b.vertices.get(0)), {0.75f, 1.75f, 2.75f});
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(b.transform.m[i], m.m[i]);
}

TEST(triangle_buffer, back_faces_reverse_the_triangles_and_negate_the_normals)
{
    c_triangle_buffer b;
    b.build_shape(2, 0, mm_mat4{}, true);
    ASSERT_EQ(b.vertices.size(), 6u);
    ASSERT_EQ(b.indices.size(), 6u);
    // Vertices 3 to 5 repeat 0 to 2 with negated normals, and listing them as 5, 4, 3 turns the
    // winding round so that the back is clockwise from its own side.
    const uint16_t expected[6] = {0, 1, 2, 5, 4, 3};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(b.indices.get(i), expected[i]);
    for (uint32_t i = 0; i < 6; ++i)
    {
        expect_near(normal(b.vertices.get(i)), {0.0f, i < 3 ? 1.0f : -1.0f, 0.0f});
        expect_near(position(b.vertices.get(i)), position(b.vertices.get(i % 3)));
    }
}

TEST(triangle_buffer, a_rebuild_replaces_the_contents_and_kinds_past_66_draw_nothing)
{
    c_triangle_buffer b;
    // The buffer has to hold something first, or the emptiness checked after the next build would
    // prove nothing.
    b.build_shape(4, 0, mm_mat4{}, true);
    ASSERT_FALSE(b.vertices.empty());
    b.build_shape(67, 0, mm_mat4{}, true);
    EXPECT_TRUE(b.vertices.empty());
    EXPECT_TRUE(b.indices.empty());
    // The requested kind is recorded even when it produces no triangles.
    EXPECT_EQ(b.shape, 67u);
    b.build_shape_outlined(0, 0, mm_mat4{}, true);
    EXPECT_TRUE(b.vertices.empty());
    EXPECT_EQ(b.shape, 0u);
}
