/*
 * Checks how one voxel cell answers a ray and how a whole map of cells gathers those answers. The
 * first test pins the two conversions between face index and normal. The next ones cast segments
 * at a lone entry, reading the resulting hits from a queue that the caller owns and the casts
 * append to. The last ones check how the entry packs its component and flags, then cast through an
 * octree of entries, where the same flag rules decide which cells report.
 */
#include "engine/templates/mm_octree.h"
#include "game/vehicle/body/voxels/c_vehicle_voxel_entry.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_direction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

TEST(voxel_face_direction, indices_and_normals_convert_both_ways)
{
    const struct
    {
        uint32_t face;
        mm_vec3_s32 normal;
    } table[] = {{0, {-1, 0, 0}}, {1, {0, -1, 0}}, {2, {0, 0, -1}}, {3, {1, 0, 0}}, {4, {0, 1, 0}}, {5, {0, 0, 1}}};
    for (const auto& row : table)
    {
        mm_vec3_s32 n = voxel_face_normal_from_index(row.face);
        EXPECT_TRUE(n.x == row.normal.x && n.y == row.normal.y && n.z == row.normal.z) << row.face;
        EXPECT_EQ(voxel_face_index_from_normal(row.normal), row.face);
    }
    // An index past 5 does not fail: it yields the +x normal, the same as face 3, so a caller
    // cannot tell a bad index from that face.
    for (uint32_t face : {6u, 7u, 0xffffffffu})
    {
        mm_vec3_s32 n = voxel_face_normal_from_index(face);
        EXPECT_TRUE(n.x == 1 && n.y == 0 && n.z == 0) << face;
    }
    // Diagonal, zero and longer normals give 0, which is also the index of -x. Callers must pass a
    // unit axis normal if the answer is to mean anything.
    for (mm_vec3_s32 other : {mm_vec3_s32{1, 1, 0}, mm_vec3_s32{0, 0, 0}, mm_vec3_s32{2, 0, 0}})
        EXPECT_EQ(voxel_face_index_from_normal(other), 0u);
}

TEST(voxel_ray_hits, which_flags_take_part)
{
    const mm_segment_f64 through = {{-3.0, 0.0, 0.0}, {3.0, 0.0, 0.0}};
    const struct
    {
        uint32_t flags;
        uint8_t include_marked;
        bool hit;
    } cases[] = {
        {0, 0, false}, {0, 1, false}, {1, 0, true}, {2, 0, true}, {4, 0, false}, {4, 1, true}, {4, 2, true},
        {8, 1, false}, {5, 0, true},
    };
    // Bit 0 or bit 1 is enough for a hit. Bit 2 counts just when include_marked is non-zero (1 and
    // 2 act alike), and bit 3 alone never does. Flags 5 hit without include_marked because bit 0
    // is set beside bit 2.
    for (const auto& c : cases)
    {
        c_vehicle_voxel_entry voxel;
        voxel.set_flags(c.flags);
        mm_queue_owned<c_vehicle_voxel_hit> hits;
        voxel.raycast(through, {0, 0, 0}, hits, c.include_marked);
        EXPECT_EQ(hits.size(), c.hit ? 1u : 0u) << "flags " << c.flags << " include " << int(c.include_marked);
    }
}

TEST(voxel_ray_hits, a_hit_records_the_entry_point_face_and_squared_distance)
{
    // Any well-aligned address: the entry only carries it.
    alignas(8) static char block[8];
    auto* component = reinterpret_cast<c_scene_vehicle_component_base*>(block);
    c_vehicle_voxel_entry voxel;
    ASSERT_TRUE(voxel.set_component(component));
    voxel.set_flags(c_vehicle_voxel_entry::flag_solid);
    const mm_vec3_s32 cell = {2, 0, 0};
    mm_queue_owned<c_vehicle_voxel_hit> hits;
    // Cells are centred on their integer position, so cell 2 spans x 1.5 to 2.5. The segment
    // starts at x -1 and enters at 1.5, a run of 2.5, and the recorded distance is its square,
    // 6.25.
    voxel.raycast({{-1.0, 0.25, 0.0}, {5.0, 0.25, 0.0}}, cell, hits, 0);
    ASSERT_EQ(hits.size(), 1u);
    const c_vehicle_voxel_hit& hit = *hits.get(0);
    EXPECT_EQ(hit.position.x, 1.5f);
    EXPECT_EQ(hit.position.y, 0.25f);
    EXPECT_EQ(hit.normal.x, -1.0f);
    EXPECT_EQ(hit.normal.y, 0.0f);
    EXPECT_FLOAT_EQ(hit.distance, 6.25f);
    EXPECT_TRUE(math_vec3_s32_equal(hit.voxel, cell));
    EXPECT_EQ(hit.component, component);

    // Starting inside the cell: the start itself, facing up, at distance 0.
    voxel.raycast({{2.1, -0.2, 0.3}, {9.0, 9.0, 9.0}}, cell, hits, 0);
    // The second cast adds to the queue without clearing it, so the new hit is at index 1.
    ASSERT_EQ(hits.size(), 2u);
    const c_vehicle_voxel_hit& inside = *hits.get(1);
    EXPECT_EQ(inside.position.x, 2.1f);
    EXPECT_EQ(inside.position.y, -0.2f);
    EXPECT_EQ(inside.position.z, 0.3f);
    EXPECT_EQ(inside.normal.x, 0.0f);
    EXPECT_EQ(inside.normal.y, 1.0f);
    EXPECT_EQ(inside.distance, 0.0f);

    // A segment that passes by adds nothing.
    voxel.raycast({{-1.0, 2.0, 0.0}, {5.0, 2.0, 0.0}}, cell, hits, 1);
    // At y 2 the segment runs outside the cell's span of -0.5 to 0.5.
    EXPECT_EQ(hits.size(), 2u);
}

// The component's address and the 16 flag bits share one word without touching each other.
TEST(voxel_entry, keeps_its_component_and_flags_apart)
{
    alignas(8) static char block[8];
    auto* component = reinterpret_cast<c_scene_vehicle_component_base*>(block);
    c_vehicle_voxel_entry entry;
    EXPECT_EQ(entry.get_component(), nullptr);
    EXPECT_EQ(entry.get_flags(), 0u);
    // The value has 17 bits set. Bit 16 must be dropped, or it would spill into the part of the
    // word that holds the address.
    entry.set_flags(0x1ffffu);
    ASSERT_TRUE(entry.set_component(component));
    EXPECT_EQ(entry.get_component(), component);
    EXPECT_EQ(entry.get_flags(), 0xffffu);
    // Flags are written once before and once after the component, so each setter is shown to keep
    // the other half.
    entry.set_flags(c_vehicle_voxel_entry::flag_marked | (1u << 4));
    EXPECT_EQ(entry.get_component(), component);
    EXPECT_EQ(entry.get_flags(), c_vehicle_voxel_entry::flag_marked | (1u << 4));

    // An address past the word's 48 bits is refused and leaves the entry as it was.
    auto* high = reinterpret_cast<c_scene_vehicle_component_base*>(uintptr_t(1) << 48 | uintptr_t(block));
    EXPECT_FALSE(entry.set_component(high));
    EXPECT_EQ(entry.get_component(), component);
    EXPECT_EQ(entry.get_flags(), c_vehicle_voxel_entry::flag_marked | (1u << 4));
}

TEST(voxel_ray_hits, the_body_voxel_map_collects_every_voxel_on_the_ray)
{
    mm_octree<c_vehicle_voxel_entry, 512> map;
    const struct
    {
        mm_vec3_s32 position;
        uint32_t flags;
    } voxels[] = {{{0, 0, 0}, 1}, {{3, 0, 0}, 2}, {{5, 0, 0}, 4}, {{-200, 0, 0}, 1}, {{4, 1, 0}, 1}};
    // With the ray running from x -2 to 8 along y 0, the cell at -200 lies before its start and
    // the one at y 1 beside it. The cell at 5 has just the marked bit, so it appears in the second
    // pass alone.
    for (const auto& v : voxels)
    {
        c_vehicle_voxel_entry entry;
        entry.set_flags(v.flags);
        ASSERT_TRUE(map.insert(entry, v.position));
    }
    const mm_segment_f64 ray = {{-2.0, 0.0, 0.0}, {8.0, 0.0, 0.0}};
    for (uint8_t include_marked : {uint8_t(0), uint8_t(1)})
    {
        mm_queue_owned<c_vehicle_voxel_hit> hits;
        map.raycast_in_node(ray, hits, map.root(), map.root_corner(), 512, include_marked);
        std::vector<int32_t> xs;
        for (const c_vehicle_voxel_hit* hit : hits)
        {
            EXPECT_EQ(hit->voxel.y, 0);
            xs.push_back(hit->voxel.x);
        }
        // Sorting keeps the test independent of the order in which the tree visits its nodes.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, include_marked ? (std::vector<int32_t>{0, 3, 5}) : (std::vector<int32_t>{0, 3}));
    }
}

} // namespace
