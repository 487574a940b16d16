/*
 * Checks ray casts against two kinds of geometry: loaded mesh sets and the triangle buffers built
 * from shapes. The sets are filled by hand with horizontal triangles whose vertex colours encode
 * their index, so the returned colour tells which triangle was hit. The rays run straight up or
 * down, which makes each expected distance a plain difference of heights.
 */
#include "game/vehicle/definitions/meshes/c_mesh_set.h"
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"
#include "game/vehicle/definitions/meshes/mesh_raycast.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace
{

mm_ray ray(double x, double y, double z, float dx, float dy, float dz)
{
    mm_ray r;
    r.origin = {x, y, z};
    r.direction = {dx, dy, dz};
    return r;
}

// The point x = 0.2, z = 0.2 lies inside every triangle made by build(), since 0.2 + 0.2 is less
// than 1. Both rays start 5 units from the plane y = 0.
const mm_ray from_above = ray(0.2, 5.0, 0.2, 0.0f, -1.0f, 0.0f);
const mm_ray from_below = ray(0.2, -5.0, 0.2, 0.0f, 1.0f, 0.0f);

// A set of the given triangles, each (0, h, 0), (1, h, 0), (0, h, 1) at its height h, which
// face up; vertex k has the colour 0xFF000000 | k.
void build(c_mesh_set& set, std::initializer_list<float> heights, uint32_t index_count)
{
    set.vertex_data.resize(uint32_t(3 * heights.size()));
    set.index_data.resize(index_count);
    uint32_t k = 0;
    for (float h : heights)
    {
        const float corners[3][3] = {{0, h, 0}, {1, h, 0}, {0, h, 1}};
        for (const float* c : corners)
        {
            set.vertex_data.data[k] = {c[0], c[1], c[2], 0xFF000000u | k, 0.0f, 1.0f, 0.0f};
            // index_count may be smaller than the vertex count, as in the test with too few
            // indices, so writing stops at the end of the index array.
            if (k < index_count)
                set.index_data.data[k] = uint16_t(k);
            ++k;
        }
    }
}

TEST(mesh_raycast, a_mesh_is_hit_from_the_front_by_its_first_triangle_in_order)
{
    c_mesh_set set;
    build(set, {0.0f}, 3);
    float distance = -1.0f;
    uint32_t color = 0;
    EXPECT_TRUE(mesh_raycast_triangles(set, from_above, mm_mat4_f64{}, distance, false, color));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    EXPECT_EQ(color, 0xFF000000u);

    // From behind only with the winding reversed, and still with the colour of the first index.
    EXPECT_FALSE(mesh_raycast_triangles(set, from_below, mm_mat4_f64{}, distance, false, color));
    color = 0;
    EXPECT_TRUE(mesh_raycast_triangles(set, from_below, mm_mat4_f64{}, distance, true, color));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    EXPECT_EQ(color, 0xFF000000u);
    EXPECT_FALSE(mesh_raycast_triangles(set, from_above, mm_mat4_f64{}, distance, true, color));

    // The transform places the triangles.
    mm_mat4_f64 moved;
    // The triangle now lies at y = 2, so a ray from y = 5 travels 3.
    math_mat4_f64_translation(moved) = {0.0, 2.0, 0.0};
    EXPECT_TRUE(mesh_raycast_triangles(set, from_above, moved, distance, false, color));
    EXPECT_FLOAT_EQ(distance, 3.0f);

    // The first triangle in index order wins over a nearer later one.
    c_mesh_set stacked;
    // The later triangle at height 3 is only 2 away, yet the answer is 5: the search stops at the
    // first hit and does not look for the nearest.
    build(stacked, {0.0f, 3.0f}, 6);
    EXPECT_TRUE(mesh_raycast_triangles(stacked, from_above, mm_mat4_f64{}, distance, false, color));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    EXPECT_EQ(color, 0xFF000000u);
    c_mesh_set nearer_first;
    build(nearer_first, {3.0f, 0.0f}, 6);
    // Exchanges the two index triples but leaves the vertices in place. The first triangle now
    // uses vertices 3 to 5, so its colour ends in 3.
    std::swap(nearer_first.index_data.data[0], nearer_first.index_data.data[3]);
    std::swap(nearer_first.index_data.data[1], nearer_first.index_data.data[4]);
    std::swap(nearer_first.index_data.data[2], nearer_first.index_data.data[5]);
    EXPECT_TRUE(mesh_raycast_triangles(nearer_first, from_above, mm_mat4_f64{}, distance, false, color));
    EXPECT_FLOAT_EQ(distance, 5.0f) << "the triangle at height 0 comes first in index order";
    EXPECT_EQ(color, 0xFF000003u);
}

TEST(mesh_raycast, fewer_than_three_indices_never_hit)
{
    for (uint32_t count : {0u, 1u, 2u})
    {
        c_mesh_set set;
        build(set, {0.0f}, count);
        float distance = -1.0f;
        uint32_t color = 0;
        EXPECT_FALSE(mesh_raycast_triangles(set, from_above, mm_mat4_f64{}, distance, false, color)) << count;
        EXPECT_FALSE(mesh_raycast_triangles(set, from_below, mm_mat4_f64{}, distance, true, color)) << count;
        // A miss leaves the distance as the caller set it, here -1.
        EXPECT_EQ(distance, -1.0f);
    }
}

TEST(mesh_raycast, a_square_buffer_is_hit_from_its_face_side_and_both_sides_when_double)
{
    // Kind 1 fills the cell's +y face at y = 0.125.
    c_triangle_buffer plain, both;
    plain.build_shape(1, 0, mm_mat4{}, false);
    // The last argument adds the reverse sides, so this buffer can also be hit from below.
    both.build_shape(1, 0, mm_mat4{}, true);
    const mm_ray down = ray(0.0, 1.0, 0.0, 0.0f, -1.0f, 0.0f);
    const mm_ray up = ray(0.0, -1.0, 0.0, 0.0f, 1.0f, 0.0f);
    float distance = -1.0f;
    EXPECT_TRUE(geometry_raycast_triangles(plain, down, mm_mat4_f64{}, distance));
    // From y = 1 down to the face at 0.125 is 0.875; from y = -1 up to it is 1.125.
    EXPECT_FLOAT_EQ(distance, 0.875f);
    EXPECT_FALSE(geometry_raycast_triangles(plain, up, mm_mat4_f64{}, distance));
    EXPECT_TRUE(geometry_raycast_triangles(both, down, mm_mat4_f64{}, distance));
    EXPECT_TRUE(geometry_raycast_triangles(both, up, mm_mat4_f64{}, distance));
    EXPECT_FLOAT_EQ(distance, 1.125f);

    mm_mat4_f64 aside;
    math_mat4_f64_translation(aside) = {5.0, 0.0, 0.0};
    // The transform carries the square to x = 5, so the ray at x = 0 now misses and one at x = 5
    // hits.
    EXPECT_FALSE(geometry_raycast_triangles(plain, down, aside, distance));
    EXPECT_TRUE(geometry_raycast_triangles(plain, ray(5.0, 1.0, 0.0, 0.0f, -1.0f, 0.0f), aside, distance));
    EXPECT_FALSE(geometry_raycast_triangles(c_triangle_buffer{}, down, mm_mat4_f64{}, distance));
}

} // namespace
