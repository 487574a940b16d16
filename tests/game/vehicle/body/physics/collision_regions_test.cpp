/*
 * Checks how a voxel set is merged into box regions and how regions with slanted planes become
 * convex hulls. The helpers fill a set with full cubes or shaped voxels, merge_regions groups them
 * and marks the voxels it has used, and the tests read back the bounds, planes and hull. A region
 * without slanted planes stays a plain box with a null hull. The last tests feed plane lists
 * straight to the hull builder and compare the planes of the shaped kinds with the vertices of
 * their voxels.
 */
#include "engine/physics/mm_physics_convex_hull.h"
#include "game/vehicle/body/physics/collision_hull.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"

#include "support/vec3_s32_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace
{

// The assertion fails for a cell that is already taken or outside the lattice. It leaves this
// helper and not the calling test, which goes on and records the failure.
void add(collision_voxel_set& set, uint32_t kind, const mm_vec3_s32& p)
{
    ASSERT_TRUE(set.add_voxel(collision_voxel::build(kind, p, 0, mm_mat3_s32{}, mm_mat3_s32{})));
}

// Both corners are inclusive: {0, 0, 0} to {2, 1, 0} adds 3 * 2 * 1 = 6 cubes.
void add_box(collision_voxel_set& set, const mm_vec3_s32& min, const mm_vec3_s32& max)
{
    for (int32_t z = min.z; z <= max.z; ++z)
        for (int32_t y = min.y; y <= max.y; ++y)
            for (int32_t x = min.x; x <= max.x; ++x)
                add(set, 0, {x, y, z});
}

// An empty set counts as merged, so callers fill the set first.
bool all_merged(const collision_voxel_set& set)
{
    for (const collision_voxel* v : set.voxels)
        if (!v->is_merged)
            return false;
    return true;
}

} // namespace

TEST(collision_regions, full_cubes_merge_into_one_box)
{
    collision_voxel_set set;
    add_box(set, {0, 0, 0}, {2, 1, 0});
    set.merge_regions();
    ASSERT_EQ(set.regions.size(), 1u);
    const collision_region& r = *set.regions.get(0);
    EXPECT_EQ(r.min, (mm_vec3_s32{0, 0, 0}));
    EXPECT_EQ(r.max, (mm_vec3_s32{2, 1, 0}));
    EXPECT_TRUE(r.planes.empty());
    EXPECT_EQ(r.hull, nullptr);
    EXPECT_TRUE(all_merged(set));
}

TEST(collision_regions, an_l_shape_takes_two_boxes)
{
    collision_voxel_set set;
    add_box(set, {0, 0, 0}, {3, 0, 0});
    // Starts at y = 1 because the row above already holds the corner cell, and adding it twice
    // would fail.
    add_box(set, {0, 1, 0}, {0, 3, 0});
    set.merge_regions();
    ASSERT_EQ(set.regions.size(), 2u);
    EXPECT_TRUE(all_merged(set));
    // Together with all_merged, a sum of 7 shows that the boxes do not overlap: 4 cells in one arm
    // and the remaining 3 in the other. A corner covered twice would give 8.
    uint32_t cells = 0;
    for (const collision_region* r : set.regions)
        cells += uint32_t((r->max.x - r->min.x + 1) * (r->max.y - r->min.y + 1) * (r->max.z - r->min.z + 1));
    EXPECT_EQ(cells, 7u);
}

TEST(collision_regions, one_wedge_makes_a_six_corner_hull)
{
    collision_voxel_set set;
    add(set, 1, {0, 0, 0});
    set.merge_regions();
    ASSERT_EQ(set.regions.size(), 1u);
    const collision_region& r = *set.regions.get(0);
    ASSERT_EQ(r.planes.size(), 1u);
    mm_queue<mm_plane> planes;
    collision_region_hull_planes(r, planes);
    // Six box sides plus the slanted plane.
    EXPECT_EQ(planes.size(), 7u);
    ASSERT_NE(r.hull, nullptr);
    // A cube cut along its diagonal leaves a prism with two triangular ends of three corners.
    EXPECT_EQ(r.hull->getNumPoints(), 6);
    EXPECT_FALSE(r.hull->triangles.empty());
}

TEST(collision_regions, a_ramp_of_wedges_is_one_hull_and_cubes_outside_it_seed_their_own)
{
    collision_voxel_set set;
    // A wedge row along x, with full cubes below it: the wedges share one plane.
    for (int32_t x = 0; x < 4; ++x)
        add(set, 1, {x, 1, 0});
    add_box(set, {0, 0, 0}, {3, 0, 0});
    set.merge_regions();
    EXPECT_TRUE(all_merged(set));
    ASSERT_GE(set.regions.size(), 1u);
    const collision_region& first = *set.regions.get(0);
    // The plane normal (0, 1, -1) has no x part, so the plane points (0, 1, 0) to (3, 1, 0) give
    // the same product, 1, and describe one plane. It is stored once and not per wedge.
    EXPECT_EQ(first.planes.size(), 1u);
    EXPECT_EQ(first.min.x, 0);
    EXPECT_EQ(first.max.x, 3);
    EXPECT_NE(first.hull, nullptr);
}

TEST(collision_regions, a_full_cube_crossed_by_the_slanted_plane_stops_growth)
{
    collision_voxel_set set;
    // Measured as y - z against the wedge's plane, cube {0, 0, 1} spans -2 to 0 and merely touches
    // it from behind. Cube {0, 1, 1} spans -1 to 1 and is cut, so it cannot share the wedge's
    // region.
    add(set, 1, {0, 0, 0});
    // Above the wedge's slope on +y: the plane (0, 1, -1) through (0, 0, 0) crosses it.
    add(set, 0, {0, 1, 1});
    add(set, 0, {0, 0, 1});
    set.merge_regions();
    EXPECT_TRUE(all_merged(set));
    EXPECT_GE(set.regions.size(), 2u);
    // A result of 1 would mean that the region's highest cell lies wholly in front of one of its
    // own planes. Regions without planes add no checks here.
    for (const collision_region* r : set.regions)
        for (const collision_plane& p : r->planes)
            EXPECT_NE(collision_voxel_box_classify(r->max, p.plane_point, p.plane_normal), 1);
}

TEST(collision_regions, growth_stops_at_the_lattice_limits)
{
    collision_voxel_set set;
    // The lattice runs from -256 to 255 on x, so these rows of six and five cubes end exactly on
    // its two limits.
    add_box(set, {250, 0, 0}, {255, 0, 0});
    add_box(set, {-256, 0, 0}, {-252, 0, 0});
    set.merge_regions();
    ASSERT_EQ(set.regions.size(), 2u);
    EXPECT_EQ(set.regions.get(0)->max.x, 255);
    EXPECT_EQ(set.regions.get(1)->min.x, -256);

    // Grown directly, a region seeded at the limit stays there.
    collision_voxel_set edge;
    add(edge, 0, {255, 0, 0});
    collision_region region;
    // Seeds a one-cell region by hand, so grow_region is tried without merge_regions choosing the
    // start.
    region.min = region.max = {255, 0, 0};
    edge.grow_region(region);
    EXPECT_EQ(region.max.x, 255);
}

TEST(collision_regions, degenerate_planes_make_no_hull)
{
    mm_queue<mm_plane> planes;
    // Five parallel planes facing +x enclose no volume, so no corner can be found and the hull
    // pointer stays null.
    for (int i = 0; i < 5; ++i)
    {
        mm_plane p;
        p.normal = {1.0f, 0.0f, 0.0f};
        p.distance = 0.1 * i;
        planes.push_back(p);
    }
    mm_physics_scene_object_convex_mesh::convex_hull* hull = nullptr;
    convex_hull_from_planes(planes, hull);
    EXPECT_EQ(hull, nullptr);

    // A cube's six planes make a hull of eight corners, replacing the one held.
    mm_queue<mm_plane> cube;
    // The inside of a plane is where the product with its normal is at most its distance. Distance
    // 0.5 for both signs on the three axes bounds a unit cube around the origin.
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f})
        {
            mm_plane p;
            p.normal = {axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f};
            p.distance = 0.5;
            cube.push_back(p);
        }
    convex_hull_from_planes(cube, hull);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getNumPoints(), 8);
    // The second call starts with a hull already held, which it replaces. The caller owns the
    // final one and deletes it.
    convex_hull_from_planes(cube, hull);
    EXPECT_EQ(hull->getNumPoints(), 8);
    delete hull;
}

// Every shaped kind alone: six box planes pulled in by the margin, then its slanted plane,
// which lies on the cut face of the voxel's solid part (its farthest corner along the
// normal) or the margin inside it. The long, shallow slopes are not pulled in.
TEST(collision_regions, each_shape_kind_insets_its_planes_by_its_own_margin)
{
    // Kinds 1 to 41, '1' where the slanted plane is pulled in.
    constexpr char inset[] = "11111"      // 1-5
                             "0000"       // 6-9
                             "11"         // 10-11
                             "0000"       // 12-15
                             "11"         // 16-17
                             "00000000"   // 18-25
                             "11"         // 26-27
                             "0000"       // 28-31
                             "1111111111"; // 32-41
    // The string's closing zero makes its size 42 for 41 kinds, so index kind - 1 stays in range.
    // A new kind without an entry stops the build here.
    static_assert(sizeof(inset) == collision_voxel::shape_kind_count);
    // Kind 0 is the full cube, which has no slanted plane to test.
    for (uint32_t kind = 1; kind < collision_voxel::shape_kind_count; ++kind)
    {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        collision_voxel_set set;
        // A cell away from the origin shows that the plane distances are measured from the
        // region's centre, since they come out equal on opposite sides.
        add(set, kind, {3, -2, 5});
        set.merge_regions();
        ASSERT_EQ(set.regions.size(), 1u);
        const collision_region& r = *set.regions.get(0);
        ASSERT_EQ(r.planes.size(), 1u);
        mm_queue<mm_plane> planes;
        collision_region_hull_planes(r, planes);
        ASSERT_EQ(planes.size(), 7u);
        for (uint32_t i = 0; i < 6; ++i)
        {
            // The order is -x, +x, -y, +y, -z, +z. For i = 3, i / 2 picks y and the odd index
            // picks the positive side.
            const float sign = i % 2 == 0 ? -1.0f : 1.0f;
            const mm_vec3 normal = planes.get(i).normal;
            EXPECT_EQ(normal.x, i / 2 == 0 ? sign : 0.0f) << i;
            EXPECT_EQ(normal.y, i / 2 == 1 ? sign : 0.0f) << i;
            EXPECT_EQ(normal.z, i / 2 == 2 ? sign : 0.0f) << i;
            // Half a voxel less the margin: 0.125 - 0.042 = 0.083.
            EXPECT_NEAR(planes.get(i).distance, 0.125 - 0.042, 1e-9) << i;
        }
        const mm_plane& slant = planes.get(6);
        const collision_voxel& voxel = *set.voxels.get(0);
        // Finds the solid's greatest reach along the slanted normal. Vertices are in voxel units
        // from -0.5 to 0.5, hence the factor 0.25.
        double farthest = -1e9;
        for (uint32_t v = 0; v < voxel.vertex_count; ++v)
            farthest = std::max(farthest, 0.25 * (double(slant.normal.x) * voxel.vertices[v].x +
                                                  double(slant.normal.y) * voxel.vertices[v].y +
                                                  double(slant.normal.z) * voxel.vertices[v].z));
        // Kind 1 is cut through its centre, so its reach is 0 and its pulled-in plane sits at
        // -0.042.
        EXPECT_NEAR(farthest - slant.distance, inset[kind - 1] == '1' ? 0.042 : 0.0, 1e-6);
    }
}
