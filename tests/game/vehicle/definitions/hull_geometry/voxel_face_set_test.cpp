/*
 * Builds small voxel face sets and meshes and compares masks, bounds, triangles, enclosed volume
 * and summed node areas with values worked out by hand. add_face feeds both the per-voxel bit
 * mask, where whole faces are split into quarters when they meet one, and the mesh, which keeps
 * each face as it was appended. scan_interior then reads the collected faces, fills volume, centre
 * and full_voxels, and writes a caller's value into the marks octree. The last part sets areas on
 * the leaves of a sample tree and lets compute_bounds carry them up to the root.
 */
#include "game/vehicle/body/hull/c_hull_sample_node.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_set.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The one is widened before the shift because kinds go up to 57, which would overflow a 32-bit
// integer.
uint64_t bit(uint32_t kind)
{
    return uint64_t(1) << kind;
}

// Whole faces bounding the column of voxels (0, 0, 0) .. (0, 0, top) from outside, all
// facing into it: a floor below, a ceiling above and a wall on each side.
void add_column_box(voxel_face_set& set, int32_t top)
{
    // The faces are stored on the voxels around the column, not on the column itself: the floor is
    // the +z face of voxel (0, 0, -1), and the wall on the +x side is the -x face of voxel (1, 0,
    // z).
    set.add_face(0, 0, -1, 4);
    set.add_face(0, 0, top + 1, 5);
    for (int32_t z = 0; z <= top; ++z)
    {
        set.add_face(1, 0, z, 1);
        set.add_face(-1, 0, z, 0);
        set.add_face(0, 1, z, 3);
        set.add_face(0, -1, z, 2);
    }
}

uint32_t vertex_total(const voxel_mesh& mesh)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < mesh.chunks.size(); ++i)
        n += mesh.chunks.get(i)->vertices.size();
    return n;
}

} // namespace

TEST(voxel_face_sets, a_whole_face_and_its_quarters_never_meet_in_one_voxel)
{
    // Both orders must give the same mask, since a whole face can arrive before or after its
    // quarter.
    for (bool whole_first : {true, false})
    {
        SCOPED_TRACE(whole_first);
        voxel_face_set set;
        set.add_face(2, -3, 4, whole_first ? 0 : 6);
        set.add_face(2, -3, 4, whole_first ? 6 : 0);
        const voxel_face_mask* mask = set.voxels.find({2, -3, 4});
        ASSERT_NE(mask, nullptr);
        // The quarters of whole kind w are w + 6, w + 12, w + 18 and w + 24. Bit 0 is gone,
        // replaced by all four of them.
        EXPECT_EQ(mask->faces, bit(6) | bit(12) | bit(18) | bit(24));
        EXPECT_TRUE(math_vec3_s32_equal(mask->position, {2, -3, 4}));
        EXPECT_EQ(mask->values[0], 0u);
        EXPECT_EQ(mask->values[1], 0u);
        // The mesh keeps what was appended: two triangles of the face, one of the quarter.
        ASSERT_EQ(set.mesh.chunks.size(), 1u);
        EXPECT_EQ(set.mesh.chunks.get(0)->indices.size(), 9u);
        EXPECT_EQ(set.mesh.chunks.get(0)->vertices.size(), 7u);
    }

    // Quarters of another face, slanted faces and other voxels are left alone.
    voxel_face_mask mask;
    // Kind 6 is a quarter of whole kind 0, so the whole kind 1 that is set here must not be split
    // by it. Slanted kind 30 has no quarters, and merging it changes nothing.
    mask.faces = bit(1) | bit(30) | bit(6);
    mask.merge_face(30);
    EXPECT_EQ(mask.faces, bit(1) | bit(30) | bit(6));
    mask.merge_face(6);
    EXPECT_EQ(mask.faces, bit(1) | bit(30) | bit(6));
    // merge_face looks at the bits already present, so the new face's bit is set before the call.
    mask.faces |= bit(0);
    mask.merge_face(0);
    EXPECT_EQ(mask.faces, bit(1) | bit(30) | bit(6) | bit(12) | bit(18) | bit(24));
}

TEST(voxel_face_sets, the_box_follows_the_voxels_and_faces_outside_the_map_are_refused)
{
    voxel_face_set set;
    set.add_face(5, -2, 7, 3);
    // The first face sets both corners to its own voxel, so the box does not stretch to the
    // origin.
    EXPECT_TRUE(math_vec3_s32_equal(set.min, {5, -2, 7}));
    EXPECT_TRUE(math_vec3_s32_equal(set.max, {5, -2, 7}));
    set.add_face(-4, 9, 7, 41);
    set.add_face(255, -256, 0, 0);
    // Each component is tracked on its own: the minimum takes x from the second face and y and z
    // from the third, while the maximum takes x from the third, y from the second and z from the
    // first.
    EXPECT_TRUE(math_vec3_s32_equal(set.min, {-4, -256, 0}));
    EXPECT_TRUE(math_vec3_s32_equal(set.max, {255, 9, 7}));

    uint32_t vertices = vertex_total(set.mesh);
    // 255 and -256 were accepted above, and 256 is one past the range. Kind 58 is one past the
    // last kind. Neither may leave a trace in the voxels, the mesh or the box.
    set.add_face(256, 0, 0, 0);
    set.add_face(0, 0, 0, 58);
    EXPECT_EQ(set.voxels.get_count(), 3u);
    EXPECT_EQ(vertex_total(set.mesh), vertices);
    EXPECT_TRUE(math_vec3_s32_equal(set.max, {255, 9, 7}));
}

TEST(voxel_face_sets, faces_are_meshed_facing_into_their_region)
{
    // A whole +x face of voxel (0, 0, 0) lies at x = 0.125 m and faces -x.
    voxel_mesh mesh;
    mesh.append_face(0, 0, 0, 0);
    ASSERT_EQ(mesh.chunks.size(), 1u);
    const voxel_mesh_chunk& chunk = *mesh.chunks.get(0);
    ASSERT_EQ(chunk.vertices.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        const mm_vf_pos_clr_normal& v = chunk.vertices.get(i);
        EXPECT_EQ(v.x, 0.125f);
        EXPECT_EQ(v.color, 0xFFFFFFFFu);
        EXPECT_EQ(v.nx, -1.0f);
        EXPECT_EQ(v.ny, 0.0f);
        EXPECT_EQ(v.nz, 0.0f);
    }
    // Two triangles share the diagonal from vertex 0 to vertex 2, and the last index returns to
    // the face's first vertex.
    const uint16_t expected[6] = {0, 1, 2, 2, 3, 0};
    ASSERT_EQ(chunk.indices.size(), 6u);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(chunk.indices.get(i), expected[i]);

    // Every kind: the normal against the kind's, and every point on the kind's plane.
    for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
    {
        SCOPED_TRACE(k);
        voxel_mesh one;
        one.append_face(3, -1, 2, k);
        const voxel_mesh_chunk& c = *one.chunks.get(0);
        // Whole faces and the slanted kinds 30 to 41 are drawn as quads, the rest as single
        // triangles. The vertex count is not the kind's edge count: kind 57 has an edge number 5
        // but is drawn with three vertices.
        bool four = k < 6 || (k >= 30 && k < 42);
        ASSERT_EQ(c.vertices.size(), four ? 4u : 3u);
        ASSERT_EQ(c.indices.size(), four ? 6u : 3u);
        mm_vec3 n = voxel_face_kind_normal_f32(k);
        const voxel_face_edge& first = voxel_face_kind_table_get().kinds[k].edges.get(0);
        // A voxel is 0.25 m wide and centred on its coordinate times 0.25, so one integer unit is
        // 0.125 m. For kind 0 of voxel (3, -1, 2), x is 0.75 + 0.125 = 0.875.
        mm_vec3 origin = {3 * 0.25f + first.start.x * 0.125f, -1 * 0.25f + first.start.y * 0.125f,
                          2 * 0.25f + first.start.z * 0.125f};
        for (uint32_t i = 0; i < c.vertices.size(); ++i)
        {
            const mm_vf_pos_clr_normal& v = c.vertices.get(i);
            EXPECT_NEAR(v.nx, -n.x, 1e-6f);
            EXPECT_NEAR(v.ny, -n.y, 1e-6f);
            EXPECT_NEAR(v.nz, -n.z, 1e-6f);
            // The offset from a known point of the plane must be perpendicular to the normal.
            mm_vec3 d = {v.x - origin.x, v.y - origin.y, v.z - origin.z};
            EXPECT_NEAR(math_vec3_dot(d, n), 0.0f, 1e-6f);
        }
    }
}

TEST(voxel_face_sets, a_chunk_never_reaches_65535_vertices)
{
    struct
    {
        uint32_t wholes;
        uint32_t quarters;
        uint32_t chunks_after_a_whole_face;
    } cases[] = {{16380, 3, 2}, {16382, 0, 1}};
    for (const auto& c : cases)
    {
        voxel_mesh mesh;
        for (uint32_t i = 0; i < c.wholes; ++i)
            mesh.append_face(0, 0, 0, 2);
        for (uint32_t i = 0; i < c.quarters; ++i)
            mesh.append_face(0, 0, 0, 8);
        uint32_t before = c.wholes * 4 + c.quarters * 3;
        SCOPED_TRACE(before);
        ASSERT_EQ(mesh.chunks.size(), 1u);
        ASSERT_EQ(mesh.chunks.get(0)->vertices.size(), before);
        mesh.append_face(0, 4, 0, 2);
        ASSERT_EQ(mesh.chunks.size(), c.chunks_after_a_whole_face);
        const voxel_mesh_chunk& last = **mesh.chunks.back();
        // Voxel 4 is centred at y = 1.0, and its upper face lies half a voxel higher.
        EXPECT_EQ(last.vertices.back()->y, 1.0f + 0.125f);
        // Indices count from the chunk's own first vertex.
        EXPECT_EQ(*last.indices.back(), uint16_t(last.vertices.size() - 4));
    }
}

TEST(voxel_face_sets, the_interior_scan_measures_and_marks_the_enclosed_voxels)
{
    voxel_face_set set;
    add_column_box(set, 2);
    mm_octree<int32_t, 512> marks;
    // The marks start at -1, on the column, on the voxels that hold floor and ceiling, and on one
    // wall voxel, so a mark set too far out is noticed.
    for (int32_t z = -1; z <= 3; ++z)
        marks.insert(new int32_t(-1), {0, 0, z});
    marks.insert(new int32_t(-1), {1, 0, 0});
    set.scan_interior(marks, 7);

    // A full voxel counts 1.5625 in volume, and the column has three. Their centres lie at z = 0,
    // 0.25 and 0.5, which gives the mean of 0.25 below.
    EXPECT_FLOAT_EQ(set.volume, 4.6875f);
    EXPECT_NEAR(set.centre.x, 0.0f, 1e-7f);
    EXPECT_NEAR(set.centre.y, 0.0f, 1e-7f);
    EXPECT_NEAR(set.centre.z, 0.25f, 1e-6f);
    ASSERT_EQ(set.full_voxels.size(), 3u);
    for (int32_t z = 0; z < 3; ++z)
    {
        EXPECT_TRUE(math_vec3_s32_equal(set.full_voxels.get(uint32_t(z)), {0, 0, z}));
        EXPECT_EQ(*marks.find({0, 0, z}), 7);
    }
    // The floor and ceiling voxels and the walls are not inside.
    EXPECT_EQ(*marks.find({0, 0, -1}), -1);
    EXPECT_EQ(*marks.find({0, 0, 3}), -1);
    EXPECT_EQ(*marks.find({1, 0, 0}), -1);

    // A second scan starts again.
    set.scan_interior(marks, 8);
    EXPECT_FLOAT_EQ(set.volume, 4.6875f);
    EXPECT_EQ(set.full_voxels.size(), 3u);
}

TEST(voxel_face_sets, slopes_fill_or_empty_the_upper_half_of_a_voxel)
{
    struct
    {
        uint32_t slope;
        float volume;
        uint32_t full;
    } cases[] = {
        // Down slope in the top voxel: its upper half is outside.
        {30, 1.5625f + 0.78125f, 1},
        // Up slope in the top voxel: full, and the region goes on above it to the ceiling.
        {32, 3 * 1.5625f, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slope);
        voxel_face_set set;
        add_column_box(set, 2);
        // The slope goes into the middle voxel of the three, so whether the voxel at z = 2 counts
        // depends on which way the slope faces. Kind 30 has a normal with z = -1 and ends the
        // region there, leaving one full voxel and a half one, 2.34375 in all. Kind 32 has z = +1
        // and lets it go on.
        set.add_face(0, 0, 1, c.slope);
        mm_octree<int32_t, 512> marks;
        // No marks were inserted, and the scan must still measure the volume: a voxel without a
        // mark is no obstacle.
        set.scan_interior(marks, 1);
        EXPECT_FLOAT_EQ(set.volume, c.volume);
        EXPECT_EQ(set.full_voxels.size(), c.full);
    }

    voxel_face_set empty;
    mm_octree<int32_t, 512> marks;
    empty.scan_interior(marks, 1);
    EXPECT_EQ(empty.volume, 0.0f);
    EXPECT_TRUE(empty.full_voxels.empty());
}

TEST(hull_sample_nodes, inner_nodes_sum_the_face_areas_of_their_leaves)
{
    mm_record_octree<c_hull_sample_node> tree(4);
    for (mm_vec3_s32 v : {mm_vec3_s32{0, 0, 0}, mm_vec3_s32{1, 1, 1}})
        ASSERT_TRUE(tree.insert(v, tree.root(), tree.root_corner(), tree.get_extent(), 0));
    c_hull_sample_node* a = tree.find({0, 0, 0});
    c_hull_sample_node* b = tree.find({1, 1, 1});
    a->area[2] = 0.0625f;
    a->centroid[2] = {0.0f, 0.25f, 0.0f};
    b->area[2] = 0.1875f;
    b->centroid[2] = {0.25f, 0.5f, 0.25f};
    // Areas of 1e-7 and below are left out.
    b->area[30] = 1e-7f;
    b->centroid[30] = {9.0f, 9.0f, 9.0f};
    b->area[31] = 0.125f;
    b->centroid[31] = {0.25f, 0.25f, 0.25f};
    // Runs after the leaf areas are set, because the sums in the inner nodes are formed here.
    tree.compute_bounds(tree.root(), tree.root_corner(), tree.get_extent());

    const c_hull_sample_node& root = tree.root();
    // Voxels 0 and 1 are centred at 0 and 0.25 and reach 0.125 further, so the box runs from
    // -0.125 to 0.375 on each axis. The radius is half the diagonal of that 0.5 m cube.
    EXPECT_EQ(root.bounds_min.x, -0.125);
    EXPECT_EQ(root.bounds_max.z, 0.375);
    EXPECT_EQ(root.centre.y, 0.125);
    EXPECT_FLOAT_EQ(root.radius, float(std::sqrt(3.0) * 0.5 / 2.0));
    EXPECT_FLOAT_EQ(root.area[2], 0.25f);
    // Centroids are weighted by area: x is 0.25 * 0.1875 / 0.25 = 0.1875, and y is (0.25 * 0.0625
    // + 0.5 * 0.1875) / 0.25 = 0.4375.
    EXPECT_FLOAT_EQ(root.centroid[2].x, 0.1875f);
    EXPECT_FLOAT_EQ(root.centroid[2].y, 0.4375f);
    // The far-off centroid of 9 would show if the tiny area were counted. With nothing to sum,
    // area and centroid stay zero.
    EXPECT_EQ(root.area[30], 0.0f);
    EXPECT_EQ(root.centroid[30].x, 0.0f);
    EXPECT_FLOAT_EQ(root.area[31], 0.125f);
    EXPECT_FLOAT_EQ(root.centroid[31].z, 0.25f);
    EXPECT_EQ(root.area[5], 0.0f);
}
