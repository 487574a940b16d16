/*
 * Checks how a microprocessor block of a given width and length is assembled from five small piece
 * meshes. The layout yields one matrix per piece: four corners and a rim of edges, both in two
 * layers, plus crossings and voxel tops. The vertex count, the baked body mesh and the editor draw
 * list are then checked against the same piece counts. Baking must write exactly as many vertices
 * as were counted beforehand.
 */
#include "game/logic/microprocessor_block_layout.h"
#include "game/vehicle/body/render/body_mesh_chunks.h"
#include "game/vehicle/body/render/body_mesh_geometry.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/surfaces/surface_shape_record.h"

#include "support/microprocessor_block_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using point = std::pair<double, double>;

// Where the placement puts a piece-local point, as (x, z) rounded to 1/1000.
point land(const mm_mat4_f64& at, double x, double z)
{
    const mm_vec3_f64 p = math_mat4_f64_transform_point(at, {x, 0.0, z});
    EXPECT_EQ(p.y, 0.0);
    // Rounding removes the small errors of rotated matrices, so points can be compared exactly and
    // kept in a set.
    return {std::round(p.x * 1000.0) / 1000.0, std::round(p.z * 1000.0) / 1000.0};
}

TEST(microprocessor_block_layout, pieces_frame_the_footprint)
{
    struct layout_case
    {
        uint32_t width, length;
        uint32_t w, l;
    };
    // Sides are taken as 1 to 32.
    const layout_case cases[] = {{1, 1, 1, 1}, {2, 3, 2, 3}, {0, 0, 1, 1}, {40, 1, 32, 1}, {5, 4294967295u, 5, 32}};
    // A side of 0 is built as 1, and 40 or 4294967295 as 32. The largest unsigned value would also
    // expose arithmetic done before the limit is applied.
    for (const layout_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.length);
        microprocessor_block_layout layout;
        layout.build(c.width, c.length, mm_mat4_f64{});
        // A side of n voxels has n - 1 seams, and the four sides give 2(w - 1) + 2(l - 1). For 2 x
        // 3 that is 6 edges, with 1 * 2 = 2 crossings; for 1 x 1 both are 0.
        const uint32_t rim = 2 * (c.w + c.l) - 4;
        EXPECT_EQ(layout.corners_a.size(), 4u);
        EXPECT_EQ(layout.corners_b.size(), 4u);
        EXPECT_EQ(layout.edges_a.size(), rim);
        EXPECT_EQ(layout.edges_b.size(), rim);
        EXPECT_EQ(layout.crossings.size(), (c.w - 1) * (c.l - 1));
        EXPECT_EQ(layout.voxel_tops.size(), c.w * c.l);

        // A corner piece's outer corner lands on a corner of the footprint, an edge piece's
        // outer edge on its rim, and the pieces of both layers share their matrices.
        const double x0 = -0.125, z0 = -0.125, x1 = c.w * 0.25 - 0.125, z1 = c.l * 0.25 - 0.125;
        // Voxels are 0.25 wide and centred on their cell, so a width of 2 spans -0.125 to 0.375.
        // Collecting into a set makes two pieces on one corner show up as a missing point.
        std::set<point> corners;
        for (uint32_t i = 0; i < 4; ++i)
        {
            corners.insert(land(layout.corners_a.get(i), -0.125, -0.125));
            EXPECT_EQ(land(layout.corners_b.get(i), -0.125, -0.125), land(layout.corners_a.get(i), -0.125, -0.125));
        }
        EXPECT_EQ(corners, (std::set<point>{{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}));
        std::set<point> rim_points;
        for (uint32_t i = 0; i < rim; ++i)
        {
            const point p = land(layout.edges_a.get(i), 0.0, -0.125);
            EXPECT_TRUE(p.first == x0 || p.first == x1 || p.second == z0 || p.second == z1)
                << p.first << ", " << p.second;
            rim_points.insert(p);
            EXPECT_EQ(land(layout.edges_b.get(i), 0.0, -0.125), p);
        }
        // As many distinct points as edges means that no two edge pieces share a place.
        EXPECT_EQ(rim_points.size(), rim);
        for (const mm_mat4_f64& at : layout.crossings)
        {
            const point p = land(at, 0.0, 0.0);
            // Crossings lie more than half a voxel inside the rim on both axes.
            EXPECT_TRUE(p.first > x0 + 0.125 && p.first < x1 - 0.125 && p.second > z0 + 0.125 && p.second < z1 - 0.125);
        }
    }
}

// Gives the tests the baked size of a piece and the vertex count of a block of any size.
class microprocessor_block_mesh : public test_microprocessor_blocks
{
protected:
    // The vertices piece mesh 1 to 5 bakes: one per index, as baked vertices are not shared.
    uint64_t piece(uint32_t n) const
    {
        // Pieces are numbered from 1 in these tests, while the mesh array starts at 0.
        return variant()->kind_meshes->microprocessor_mesh_sets[n - 1].get_baked_vertex_count();
    }

    // The size is written straight into the design and the count is asked for with no refresh
    // between.
    uint32_t count_for(uint32_t width, uint32_t length)
    {
        auto block = make_block();
        block->design.width = width;
        block->design.length = length;
        return block->get_mesh_vertex_count(false);
    }
};

TEST_F(microprocessor_block_mesh, the_vertex_count_follows_the_footprint)
{
    ASSERT_NE(variant()->kind_meshes, nullptr);
    for (uint32_t n = 1; n <= 5; ++n)
    {
        // The files share vertices between triangles, which baking unshares.
        EXPECT_GT(piece(n), variant()->kind_meshes->microprocessor_mesh_sets[n - 1].vertex_data.count) << n;
        // This bounds the largest block: 32 x 32 has 8 corner pieces, 248 edge pieces and 961
        // crossings, and 1217 * 48 = 58416 vertices.
        EXPECT_LE(piece(n), 48u) << n;
    }
    // A single voxel has no seams, so only the corner pieces of the two layers, 1 and 4, are used.
    EXPECT_EQ(count_for(1, 1), 4 * (piece(1) + piece(4)));
    // The 2 x 3 block adds 6 edges in two layers, pieces 2 and 3, and 2 crossings of piece 5.
    EXPECT_EQ(count_for(2, 3), 4 * (piece(1) + piece(4)) + 6 * (piece(2) + piece(3)) + 2 * piece(5));
    EXPECT_EQ(count_for(40, 2), count_for(32, 2));
    // The largest block fits one body geometry with room to spare.
    EXPECT_LT(count_for(32, 32), body_mesh_max_vertices / 2);
}

TEST_F(microprocessor_block_mesh, baking_writes_every_counted_vertex_inside_the_footprint)
{
    for (uint32_t mirror_flags : {0u, 1u})
    {
        SCOPED_TRACE(mirror_flags);
        auto block = make_block(mirror_flags);
        block->design.width = 3;
        block->design.length = 2;
        body_mesh_geometry baked;
        mm_mat4 placement;
        // Moves the bake by 10 along x. The checks below subtract it again, so an ignored
        // placement would fail them.
        placement.m[12] = 10.0f;
        block->write_mesh_vertices(baked, placement, false);
        ASSERT_EQ(baked.opaque_vertices.size(), block->get_mesh_vertex_count(false));
        EXPECT_EQ(baked.glass_vertices.size() + baked.additive_vertices.size(), 0u);
        // Three voxels along x from the origin voxel, towards -x when mirrored.
        const float low = mirror_flags ? -0.625f : -0.125f;
        const float high = mirror_flags ? 0.125f : 0.625f;
        for (const mm_vf_pos_clr_normal& v : baked.opaque_vertices)
        {
            // The small margin absorbs float rounding after the shift by 10.
            EXPECT_GE(v.x - 10.0f, low - 1e-5f);
            EXPECT_LE(v.x - 10.0f, high + 1e-5f);
            EXPECT_GE(v.z, -0.125f - 1e-5f);
            EXPECT_LE(v.z, 0.375f + 1e-5f);
            EXPECT_LE(v.y, 0.125f);
        }
    }
}

TEST_F(microprocessor_block_mesh, the_editor_draws_the_pieces_and_a_top_per_voxel)
{
    auto block = make_block();
    block->design.width = 2;
    block->design.length = 3;
    block_shape_meshes shapes{};
    int markers[2] = {};
    // Only the addresses of the two ints matter: they tell the plain mesh from the outlined one
    // and have no resource object behind them, so they may be compared but not used.
    shapes[block_shape_mesh_index(0, surface_shape_square)].object = reinterpret_cast<c_resource_object_base*>(&markers[0]);
    shapes[block_shape_mesh_index(1, surface_shape_square)].object = reinterpret_cast<c_resource_object_base*>(&markers[1]);
    const c_mesh_set* sets = variant()->kind_meshes->microprocessor_mesh_sets;
    // A mesh is drawn once per material range, so the expected number of draws sums ranges, not
    // meshes.
    auto ranges = [sets](uint32_t n) {
        const c_mesh_set& s = sets[n - 1];
        return s.opaque_ranges.size() + s.glass_ranges.size() + s.additive_ranges.size();
    };
    const uint32_t pieces = 4 * (ranges(1) + ranges(4)) + 6 * (ranges(2) + ranges(3)) + 2 * ranges(5);
    for (bool outlined : {false, true})
    {
        c_mesh_render_list list;
        block->draw_editor(shapes, list, mm_mat4_f64{}, outlined, 1, 2, 3);
        // Six tops for the 2 x 3 voxels follow the pieces. The loop below relies on that order and
        // starts at the first top.
        ASSERT_EQ(list.meshes.size(), pieces + 6);
        for (uint32_t i = pieces; i < list.meshes.size(); ++i)
        {
            const mesh_draw_record& top = list.meshes.get(i);
            EXPECT_EQ(top.geometry.object, shapes[block_shape_mesh_index(outlined ? 1 : 0, 1)].object);
            // The last of the three colours passed to draw_editor arrives in slot 2.
            EXPECT_EQ(top.colors[2], 3u);
        }
    }
}

} // namespace
