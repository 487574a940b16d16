/*
 * Builds tiny hulls from cubes, plates and pipes and checks which faces the outer surface walk
 * reaches, and what area, samples and cells it leaves behind. Blocks are added to the fixture
 * first and the graph exists only after build. The last test skips the hull and checks directly
 * how a shape, a rotation and a normal turn into face kind numbers. Kinds 0 to 5 are the full
 * faces +x, -x, +y, -y, +z and -z, and the expectations throughout use these numbers.
 */
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

namespace
{

const mm_vec3_s32 origin{0, 0, 0};

TEST(hull_surface_graph, cube_walks_its_six_outward_faces)
{
    hull_fixture f;
    f.add(*f.cube, origin);
    f.build();
    const c_vehicle_hull_model& hull = f.body.hull;
    EXPECT_EQ(f.visited_count(), 6u);
    for (uint32_t k = 0; k < 6; ++k)
        EXPECT_TRUE(f.visited(origin, k)) << k;
    // Six faces of 0.25 × 0.25 = 0.0625 each give 0.375.
    EXPECT_FLOAT_EQ(hull.outer_area, 0.375f);
    EXPECT_TRUE(hull.outer_loops.empty());
    // Every face is two-sided: the back faces sit on the six cells around.
    EXPECT_EQ(hull.cells.size(), 7u);
    // Samples: the leaf carries each face's weight at its true centroid inside the voxel.
    const c_hull_sample_node* leaf = hull.find_sample(origin);
    ASSERT_NE(leaf, nullptr);
    EXPECT_FLOAT_EQ(leaf->area[0], 0.0625f);
    // Face centres lie half a cell from the voxel's centre: +0.125 in x for kind 0 and -0.125 in z
    // for kind 5.
    EXPECT_FLOAT_EQ(leaf->centroid[0].x, 0.125f);
    EXPECT_FLOAT_EQ(leaf->centroid[5].z, -0.125f);
    // One-cell threshold: m = 1.
    EXPECT_FLOAT_EQ(hull.area_threshold, 0.9f * 6.0f * 0.0625f);
}

TEST(hull_surface_graph, plate_is_walked_on_both_sides)
{
    hull_fixture f;
    auto plate = make_test_definition({{0, 0, 0}});
    add_test_buoyancy_surfaces(*plate, {{{0, 0, 0}, 5, 1}});
    f.add(*plate, origin);
    f.build();
    EXPECT_TRUE(f.visited(origin, 5));
    // The back of a face belongs to the neighbouring cell and has the opposite kind, so -z of the
    // origin becomes +z of the cell below it in z.
    EXPECT_TRUE(f.visited({0, 0, -1}, 4));
    EXPECT_EQ(f.visited_count(), 2u);
    EXPECT_FLOAT_EQ(f.body.hull.outer_area, 0.125f);
}

TEST(hull_surface_graph, full_face_beside_a_slope_becomes_quarters)
{
    hull_fixture f;
    // A wedge face alone at the origin, a cube beside it along x.
    auto wedge = make_test_definition({{0, 0, 0}});
    add_test_buoyancy_surfaces(*wedge, {{{0, 0, 0}, 2, 6}});
    f.add(*wedge, origin);
    f.add(*f.cube, {1, 0, 0});
    f.build();
    const voxel_face_mask* cell = f.body.hull.find_surface_cell({1, 0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->has(1));
    // Comparing the masked bits with the whole mask demands all the quarters of the -x face, not
    // just one of them.
    EXPECT_EQ(cell->faces & voxel_face_quarter_bits(1), voxel_face_quarter_bits(1));
    const voxel_face_mask* wedge_cell = f.body.hull.find_surface_cell(origin);
    ASSERT_NE(wedge_cell, nullptr);
    EXPECT_NE(wedge_cell->faces & (hull_kinds::up_slope | hull_kinds::down_slope), 0u);
    EXPECT_FALSE(wedge_cell->has(0));
}

TEST(hull_surface_graph, pipe_reaches_the_surface_behind_only_when_open_on_entry)
{
    struct row
    {
        uint32_t pipes;
        uint32_t visited;
    };
    // Bits: 0 -x, 1 -y, 2 -z, 3 +x, 4 +y, 5 +z.
    for (const row& r : {row{(1u << 2) | (1u << 5), 12u}, row{1u << 5, 6u}, row{0u, 6u}})
    {
        hull_fixture f;
        auto pipe = make_test_definition({{0, 0, 0}});
        // Pipe bits number the directions differently from face kinds: bit 5 is +z, while kind 5
        // is -z.
        pipe->voxels.get(0).buoy_pipes = r.pipes;
        f.add(*f.cube, origin);
        f.add(*pipe, {0, 0, 1});
        f.add(*f.cube, {0, 0, 2});
        f.build();
        EXPECT_EQ(f.visited_count(), r.visited) << r.pipes;
        // This is the second cube's -z face, the one turned to the pipe. With both ends open the
        // walk covers 6 + 6 faces; with the entry end closed it stays on the first cube, even if
        // the far end is open.
        EXPECT_EQ(f.visited({0, 0, 2}, 5), r.visited == 12u) << r.pipes;
        EXPECT_TRUE(f.body.hull.outer_loops.empty());
    }
}

TEST(hull_surface_graph, body_without_down_facing_surfaces_has_no_outer_walk)
{
    hull_fixture f;
    auto wall = make_test_definition({{0, 0, 0}});
    // +y and its back side -y: neither faces down.
    add_test_buoyancy_surfaces(*wall, {{{0, 0, 0}, 2, 1}, {{0, 0, 0}, 0, 2}});
    f.add(*wall, origin);
    f.build();
    // Without a seed column the walk has no place to start, which gives an empty result and not an
    // error.
    EXPECT_EQ(f.body.hull.has_seed_column, 0);
    EXPECT_EQ(f.visited_count(), 0u);
    EXPECT_FLOAT_EQ(f.body.hull.outer_area, 0.0f);
}

TEST(hull_surface_graph, surfaces_meeting_three_at_an_edge_still_end)
{
    // Cubes touching only along an edge, and a plate standing on that edge.
    hull_fixture f;
    auto plate = make_test_definition({{0, 0, 0}});
    add_test_buoyancy_surfaces(*plate, {{{0, 0, 0}, 0, 1}});
    f.add(*f.cube, origin);
    f.add(*f.cube, {1, 0, 1});
    // The plate stands on the x border between the cubes' columns and ends at the edge they share,
    // so the walk has more than one surface to choose from there.
    f.add(*plate, {0, 0, 1});
    f.build();
    EXPECT_TRUE(f.body.hull.outer_loops.empty());
    // The exact count is left open; it is enough that the walk ends and gets beyond one cube's six
    // faces.
    EXPECT_GT(f.visited_count(), 6u);
}

TEST(hull_surface_graph, surface_shapes_give_their_kinds)
{
    const mm_mat3_s32 identity{};
    uint32_t kinds[2] = {};
    EXPECT_EQ(surface_shape_to_kinds(identity, 1, {0, 0, -1}, kinds), 1u);
    EXPECT_EQ(kinds[0], 5u);
    // A diagonal normal does not fit a full square face, so no kind is returned. The count has to
    // be looked at before reading the array.
    EXPECT_EQ(surface_shape_to_kinds(identity, 1, {1, 1, 0}, kinds), 0u);
    EXPECT_EQ(surface_shape_to_kinds(identity, 3, {1, 0, 0}, kinds), 0u);
    EXPECT_EQ(surface_shape_to_kinds(identity, 6, {0, 1, -1}, kinds), 1u);
    EXPECT_EQ(kinds[0], 30u);
    EXPECT_EQ(surface_shape_to_kinds(identity, 7, {1, 1, -1}, kinds), 1u);
    EXPECT_EQ(kinds[0], 42u);
    EXPECT_EQ(surface_shape_to_kinds(identity, 8, {1, 1, -1}, kinds), 1u);
    EXPECT_EQ(kinds[0], 54u);
    // A triangle at turn t covers two neighbouring quarters, t and t + 1.
    for (uint32_t turn = 0; turn < 4; ++turn)
    {
        const mm_mat3_s32 r = block_rotation_matrix_from_face_and_turn(4, turn);
        ASSERT_EQ(surface_shape_to_kinds(r, 2, {0, 0, 1}, kinds), 2u);
        // Quarter q of face f has the number f + 6 + 6q. For face 4 at turn 3 this gives 28, and
        // the second quarter wraps round to q = 0, which is 10.
        EXPECT_EQ(kinds[0], 4 + 6 + 6 * turn) << turn;
        EXPECT_EQ(kinds[1], 4 + 6 + 6 * ((turn + 1) % 4)) << turn;
    }
}

} // namespace
