/*
 * Checks single collision voxels: the vertices and cutting plane that a shape kind gives, how
 * mirroring changes them, and on which side of a plane a voxel lies. Classification returns -1 for
 * behind, 1 for in front or not fitting, and 0 for a crossed box or, on a voxel, for a face lying
 * on the plane. Planes use lattice coordinates in which cell p spans p to p + 1, while vertices
 * are measured from the cell's centre. The last test covers the set that stores the voxels, with
 * its rules for taken cells, lattice range and bounds.
 */
#include "game/vehicle/body/physics/collision_voxel.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"

#include "support/vec3_s32_compare.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace
{

// Looks the vertex up by position, so tests do not depend on the order in which build writes them.
bool has_vertex(const collision_voxel& v, const mm_vec3& p)
{
    for (uint32_t i = 0; i < v.vertex_count; ++i)
        if (std::fabs(v.vertices[i].x - p.x) < 1e-6f && std::fabs(v.vertices[i].y - p.y) < 1e-6f &&
            std::fabs(v.vertices[i].z - p.z) < 1e-6f)
            return true;
    return false;
}

collision_voxel shaped(uint32_t kind, const mm_vec3_s32& p, uint8_t mirror = 0)
{
    return collision_voxel::build(kind, p, mirror, mm_mat3_s32{}, mm_mat3_s32{});
}

} // namespace

TEST(collision_voxel, every_kind_has_the_vertex_count_of_its_table_row_and_stays_in_the_cube)
{
    for (uint32_t kind = 1; kind < collision_voxel::shape_kind_count; ++kind)
    {
        // Sized for the largest kind, since collision_shape_kind_vertices writes into the caller's
        // array and returns how many entries it filled.
        mm_vec3 vertices[collision_voxel::max_vertices];
        const uint32_t count = collision_shape_kind_vertices(kind, vertices);
        EXPECT_EQ(count, collision_shape_kind_get(kind).vertex_count) << "kind " << kind;
        const collision_shape_kind& k = collision_shape_kind_get(kind);
        for (uint32_t i = 0; i < count; ++i)
        {
            // Every vertex lies on or behind its plane, inside the cube.
            const double side = k.normal.x * (2.0 * vertices[i].x - k.corner.x) +
                                k.normal.y * (2.0 * vertices[i].y - k.corner.y) +
                                k.normal.z * (2.0 * vertices[i].z - k.corner.z);
            EXPECT_LE(side, 1e-5) << "kind " << kind;
            EXPECT_LE(std::fabs(vertices[i].x), 0.5f);
            EXPECT_LE(std::fabs(vertices[i].y), 0.5f);
            EXPECT_LE(std::fabs(vertices[i].z), 0.5f);
        }
    }
}

TEST(collision_voxel, wedge_corner_and_mirrored_wedge)
{
    const collision_voxel corner = shaped(2, {0, 0, 0});
    EXPECT_EQ(corner.is_shaped, 1);
    // Adding 0.5 turns a vertex into lattice coordinates: (-0.5, -0.5, 0.5) becomes (0, 0, 1), and
    // -(0 - 1) + 0 - 1 = 0 puts it on this plane. Vertex (0.5, -0.5, 0.5) gives -1 and lies behind
    // it.
    EXPECT_EQ(corner.plane_point, (mm_vec3_s32{1, 0, 0}));
    EXPECT_EQ(corner.plane_normal, (mm_vec3_s32{-1, 1, -1}));
    ASSERT_EQ(corner.vertex_count, 4u);
    for (const mm_vec3& p : {mm_vec3{-0.5f, -0.5f, 0.5f}, mm_vec3{0.5f, -0.5f, 0.5f}, mm_vec3{0.5f, -0.5f, -0.5f},
                             mm_vec3{0.5f, 0.5f, 0.5f}})
        EXPECT_TRUE(has_vertex(corner, p));

    const collision_voxel wedge = shaped(1, {3, 4, 5});
    const collision_voxel mirrored = shaped(1, {3, 4, 5}, 1);
    // Mirroring flips x. The normal has no x part and stays as it was, while the plane point moves
    // to the opposite side of the cell, from x = 3 to x = 4.
    EXPECT_EQ(mirrored.plane_normal, (mm_vec3_s32{0, 1, -1}));
    EXPECT_EQ(mirrored.plane_point, (mm_vec3_s32{4, 4, 5}));
    EXPECT_EQ(wedge.plane_point, (mm_vec3_s32{3, 4, 5}));
    ASSERT_EQ(mirrored.vertex_count, wedge.vertex_count);
    for (uint32_t i = 0; i < wedge.vertex_count; ++i)
        EXPECT_TRUE(has_vertex(mirrored, {-wedge.vertices[i].x, wedge.vertices[i].y, wedge.vertices[i].z}));

    // A long slope names a plane point three voxels back.
    EXPECT_EQ(shaped(6, {0, 0, 0}).plane_point, (mm_vec3_s32{0, 0, -3}));
    // Past the table, and a rotation no block has: treated as a full cube and as none.
    const collision_voxel unknown = shaped(42, {1, 1, 1});
    EXPECT_EQ(unknown.is_shaped, 0);
    EXPECT_EQ(unknown.vertex_count, 0u);
    mm_mat3_s32 wild;
    wild.m[0] = 1 << 30;
    EXPECT_EQ(collision_voxel::build(1, {0, 0, 0}, 0, wild, wild).plane_normal, (mm_vec3_s32{0, 1, -1}));
}

TEST(collision_voxel, box_and_voxel_classification)
{
    // The box spans 0 to 1 on x and the plane stands at x = 0, so the box is in front. Turning the
    // normal round puts it behind.
    EXPECT_EQ(collision_voxel_box_classify({0, 0, 0}, {0, 0, 0}, {1, 0, 0}), 1);
    EXPECT_EQ(collision_voxel_box_classify({0, 0, 0}, {0, 0, 0}, {-1, 0, 0}), -1);
    // Corner (0, 1, 0) gives 1 + 1 - 0 = 2 and corner (1, 0, 1) gives -1, so the plane passes
    // through the box.
    EXPECT_EQ(collision_voxel_box_classify({0, 0, 0}, {1, 0, 0}, {-1, 1, -1}), 0);

    mm_queue<collision_plane> planes;
    // With no planes there is nothing to be in front of, so the box counts as behind.
    EXPECT_EQ(collision_voxel_box_classify_planes({0, 0, 0}, planes), -1);
    planes.push_back({{0, 0, 0}, {-1, 0, 0}});
    EXPECT_EQ(collision_voxel_box_classify_planes({0, 0, 0}, planes), -1);
    planes.push_back({{0, 0, 0}, {1, 0, 0}});
    // One plane with the box in front decides the result, although the first plane still has it
    // behind.
    EXPECT_EQ(collision_voxel_box_classify_planes({0, 0, 0}, planes), 1);

    // Touching a plane from behind: a full cube has a face on it, a shaped one lies behind.
    const collision_voxel full = shaped(0, {0, 0, 0});
    const collision_voxel wedge = shaped(1, {0, 0, 0});
    EXPECT_EQ(full.classify_against_plane({1, 0, 0}, {1, 0, 0}), 0);
    EXPECT_EQ(wedge.classify_against_plane({1, 0, 0}, {1, 0, 0}), -1);
    EXPECT_EQ(full.classify_against_plane({0, 0, 0}, {1, 0, 0}), 1);
    // At x = 2 there is a gap to the cube's face at x = 1, so the result is -1 and not the 0 of a
    // touching face.
    EXPECT_EQ(full.classify_against_plane({2, 0, 0}, {1, 0, 0}), -1);
    // A crossing plane never fits a full cube.
    EXPECT_EQ(full.classify_against_plane({0, 0, 0}, {0, 1, -1}), 1);
    // A shaped voxel against its own plane, and against the same plane moved.
    EXPECT_EQ(wedge.classify_against_plane({0, 0, 0}, {0, 1, -1}), 0);
    // The wedge's solid spans -1 to 0 in y - z. Moving the plane point to y = 1 puts the plane at
    // 1, with the solid behind it; moving it to z = 1 puts it at -1, with the solid in front.
    EXPECT_EQ(wedge.classify_against_plane({0, 1, 0}, {0, 1, -1}), -1);
    EXPECT_EQ(wedge.classify_against_plane({0, 0, 1}, {0, 1, -1}), 1);
    // The wedge's bottom face lies on the plane y = 0 seen from above (vertex rule).
    EXPECT_EQ(wedge.classify_against_plane({0, 0, 0}, {0, -1, 1}), 1);
}

TEST(collision_voxel_set, full_voxel_rewrites_in_place_and_first_voxel_keeps_its_place)
{
    collision_voxel_set set;
    EXPECT_TRUE(set.add_voxel(shaped(3, {2, -1, 0})));
    // The cell is taken, so the full cube is refused and the first voxel stays. The next call is
    // refused because 300 is beyond the lattice.
    EXPECT_FALSE(set.add_voxel(shaped(0, {2, -1, 0})));
    EXPECT_FALSE(set.add_voxel(shaped(0, {300, 0, 0})));
    // Marked by hand to show that set_full_voxel clears the flag, which makes the rewritten voxel
    // available for merging again.
    set.voxels.get(0)->is_merged = 1;
    set.set_full_voxel({2, -1, 0});
    ASSERT_EQ(set.voxels.size(), 1u);
    EXPECT_EQ(set.voxels.get(0)->is_shaped, 0);
    EXPECT_EQ(set.voxels.get(0)->is_merged, 0);
    EXPECT_EQ(set.voxels.get(0)->position, (mm_vec3_s32{2, -1, 0}));

    set.fill_positions.push_back({-4, 5, 1});
    // Adds the queued positions as voxels and empties the queue.
    set.apply_fill_positions();
    EXPECT_TRUE(set.fill_positions.empty());
    ASSERT_EQ(set.voxels.size(), 2u);
    // The bounds grow per axis: {2, -1, 0} and {-4, 5, 1} give a minimum of {-4, -1, 0} and a
    // maximum of {2, 5, 1}, neither of which is an occupied cell.
    EXPECT_EQ(set.voxel_min, (mm_vec3_s32{-4, -1, 0}));
    EXPECT_EQ(set.voxel_max, (mm_vec3_s32{2, 5, 1}));
}
