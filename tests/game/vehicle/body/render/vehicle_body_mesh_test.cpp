/*
 * Tests how a body's components become chunked render geometry, first as built lists on the CPU
 * and then as uploaded parts. Blocks are added to a body, build_render_geometry sorts their
 * surfaces into a surface list and a damage list, and upload_render_geometry turns those lists
 * into the body's chunks through the deferred resource manager. The expected counts are multiples
 * of the vertex count of one face, measured from the definition. Definitions are declared before
 * the bodies whose components use them, so they are destroyed after them.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

namespace
{

using built_lists = mm_queue_owned<body_mesh_built_chunk>;

// Gives up its own hold on the component once the body has it, so the returned pointer is only for
// looking at or changing the block later. The definition is passed by reference and has to outlive
// the block.
c_scene_vehicle_component_base* add_block(c_scene_vehicle_body& body, const component_definition& definition,
                                    const mm_vec3_s32& voxel)
{
    auto component = make_test_component(definition, voxel);
    EXPECT_TRUE(body.add_component(component.get()));
    return component.release();
}

// Sums list 0 of each entry over all chunks, so the result does not depend on how the surfaces
// were split into chunks or entries.
uint32_t opaque_vertices(const built_lists& lists)
{
    uint32_t total = 0;
    for (const body_mesh_built_chunk* built : lists)
        for (const body_mesh_geometry_entry* entry : built->entries)
            total += entry->vertices[0].size();
    return total;
}

TEST(vehicle_body_mesh, hidden_faces_and_chunks)
{
    auto cube = make_test_cube();
    const uint32_t face = cube->surfaces.get(0)->triangles.vertices.size();
    ASSERT_GT(face, 0u);

    c_scene_vehicle_body pair;
    add_block(pair, *cube, {0, 0, 0});
    add_block(pair, *cube, {1, 0, 0});
    built_lists surface;
    built_lists damage;
    pair.build_render_geometry(surface, damage, 0);
    ASSERT_EQ(surface.size(), 1u);
    // Two cubes have 12 faces; the two that touch are hidden, which leaves 10.
    EXPECT_EQ(opaque_vertices(surface), 10 * face);
    EXPECT_EQ(damage.size(), 0u);
    EXPECT_EQ(pair.surface_chunk_keys.size(), 1u);
    EXPECT_EQ(pair.damage_chunk_keys.size(), 0u);

    c_scene_vehicle_body wide;
    // The empty cell at x = 0 keeps the blocks from touching, and the chunk border at x = 0 puts
    // them in different chunks.
    add_block(wide, *cube, {-1, 0, 0});
    add_block(wide, *cube, {1, 0, 0});
    built_lists wide_surface;
    built_lists wide_damage;
    wide.build_render_geometry(wide_surface, wide_damage, 0);
    ASSERT_EQ(wide_surface.size(), 2u);
    // A chunk's position is its lowest cell, a multiple of 16 rounded down: x = -1 belongs to -16
    // and x = 1 to 0. Rounding toward zero would put both blocks in one chunk.
    EXPECT_EQ(wide_surface.get(0)->position.x, -16);
    EXPECT_EQ(wide_surface.get(1)->position.x, 0);
    EXPECT_EQ(wide_surface.get(0)->position.y, 0);

    // Damage: only the damaged block, its damage in the red channel.
    wide.components.get(1)->damage = 7;
    built_lists damaged_surface;
    built_lists damaged;
    wide.build_render_geometry(damaged_surface, damaged, 0);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged.get(0)->position.x, 0);
    const body_mesh_geometry_entry& entry = *damaged.get(0)->entries.get(0);
    // All six faces of the one damaged block, and none from its undamaged neighbour.
    EXPECT_EQ(entry.vertices[0].size(), 6 * face);
    // The damage of 7 sits in the lowest byte; the other three bytes stay at 0xFF.
    EXPECT_EQ(entry.vertices[0].at(0)->color, 0xFFFFFF07u);

    // Damage shows only above the repair floor.
    for (const uint32_t floor : {7u, 6u})
    {
        // The comparison is strict: damage 7 with a floor of 7 builds no damage chunk, while a
        // floor of 6 builds one.
        wide.components.get(1)->repair_floor = floor;
        built_lists floor_surface;
        built_lists floor_damage;
        wide.build_render_geometry(floor_surface, floor_damage, 0);
        EXPECT_EQ(floor_damage.size(), floor == 7u ? 0u : 1u) << floor;
    }
}

TEST(vehicle_body_mesh, entries_stay_below_the_index_limit)
{
    // Sixty surfaces on one cell; cells apart so that none hides another.
    auto dense = make_test_definition({{0, 0, 0}});
    for (int copy = 0; copy < 10; ++copy)
        for (int32_t face_index = 0; face_index < 6; ++face_index)
        {
            auto* surface = new component_surface_definition({0, 0, 0}, face_index, 0, 1);
            surface->build_geometry(false);
            dense->surfaces.push_back_owned(surface);
        }
    const uint32_t face = dense->surfaces.get(0)->triangles.vertices.size();
    c_scene_vehicle_body body;
    uint32_t placed = 0;
    // Steps of 2 from 0 to 14 give 8 positions on each axis, 512 blocks in all, and every one lies
    // in the single 16-cell chunk at the origin. The split being tested is therefore between
    // entries, not between chunks.
    for (int32_t x = 0; x < 16; x += 2)
        for (int32_t y = 0; y < 16; y += 2)
            for (int32_t z = 0; z < 16; z += 2)
            {
                add_block(body, *dense, {x, y, z});
                ++placed;
            }
    built_lists surface;
    built_lists damage;
    body.build_render_geometry(surface, damage, 0);
    ASSERT_EQ(surface.size(), 1u);
    const body_mesh_built_chunk& built = *surface.get(0);
    EXPECT_GT(built.entries.size(), 1u);
    for (const body_mesh_geometry_entry* entry : built.entries)
    {
        EXPECT_LE(entry->vertices[0].size(), body_mesh_max_vertices);
        // Whole surfaces only.
        EXPECT_EQ(entry->vertices[0].size() % face, 0u);
        // A new entry starts only when the next surface would not fit.
        if (entry != built.entries.get(built.entries.size() - 1))
        {
            // The last entry is left out of this check because it holds whatever remains and may
            // be nearly empty.
            EXPECT_GT(entry->vertices[0].size() + face, body_mesh_max_vertices);
        }
    }
    // No surface is lost or doubled where one entry ends and the next begins.
    EXPECT_EQ(opaque_vertices(surface), placed * 60 * face);
}

TEST(vehicle_body_mesh, upload_and_rebuild)
{
    auto cube = make_test_cube();
    c_scene_vehicle_body body;
    add_block(body, *cube, {-1, 0, 0});
    c_scene_vehicle_component_base* right = add_block(body, *cube, {1, 0, 0});
    built_lists surface;
    built_lists damage;
    body.build_render_geometry(surface, damage, 0);

    c_resource_manager_deferred resources;
    // Only the growth of the queue counts, so whatever the manager held beforehand does not
    // matter.
    const uint32_t before = resources.queued_count();
    body.upload_render_geometry(resources, surface, damage);
    ASSERT_EQ(body.surface_chunks.chunks.size(), 2u);
    uint32_t parts = 0;
    for (const body_mesh_chunk* chunk : body.surface_chunks.chunks)
        parts += chunk->parts.size();
    EXPECT_EQ(parts, 2u);
    // Per part with only opaque geometry: its creation, then its vertices and indices.
    EXPECT_EQ(resources.queued_count() - before, 3 * parts);
    for (const body_mesh_chunk* chunk : body.surface_chunks.chunks)
    {
        const body_mesh_part& part = *chunk->parts.get(0);
        EXPECT_FALSE(part.geometry[0].empty());
        EXPECT_TRUE(part.geometry[1].empty());
        EXPECT_TRUE(part.geometry[2].empty());
    }
    // Bounds are in metres with cells of 0.25 m centred on their position: the block at x = -1
    // reaches down to -0.25 - 0.125 = -0.375, and the one at x = 1 up to 0.375.
    EXPECT_EQ(body.surface_chunks.bounds.min.x, -0.375);
    EXPECT_EQ(body.surface_chunks.bounds.max.x, 0.375);
    EXPECT_TRUE(body.damage_chunks.chunks.size() == 0);

    // Removing a block and rebuilding its chunk drops the chunk and its key.
    EXPECT_TRUE(body.remove_component(right));
    // The chunk is named by its key, here the one that held the removed block at x = 1. With no
    // geometry left it must vanish instead of staying as an empty chunk.
    body.rebuild_surface_mesh_chunk(resources, {0, 0, 0}, 0);
    ASSERT_EQ(body.surface_chunks.chunks.size(), 1u);
    EXPECT_EQ(body.surface_chunks.chunks.get(0)->key.x, -16);
    EXPECT_EQ(body.surface_chunk_keys.size(), 1u);
    body.rebuild_surface_mesh(resources, 0);
    EXPECT_EQ(body.surface_chunks.chunks.size(), 1u);
    // Only the block at x = -1 remains, so the upper bound shrinks to -0.25 + 0.125 = -0.125.
    EXPECT_EQ(body.surface_chunks.bounds.max.x, -0.125);

    body.release(resources);
    EXPECT_EQ(body.surface_chunks.chunks.size(), 0u);
    EXPECT_EQ(body.components.size(), 0u);
}

TEST(vehicle_body_mesh, sign_face_becomes_pixels)
{
    auto sign_definition = make_test_definition({{0, 0, 0}}, {{{0, 0, 0}, 2, 1}, {{0, 0, 0}, 3, 1}},
                                                vehicle_component_type_sign);
    c_scene_vehicle_body body;
    auto* sign = static_cast<c_scene_vehicle_component_sign*>(add_block(body, *sign_definition, {0, 0, 0}));
    // Colours are stored row by row, nine to a row, so column 1 of row 2 is element 19. The quads
    // are emitted column by column, which makes the same pixel quad 11 and its first vertex number
    // 44.
    sign->colors[1 + 9 * 2] = math_color8_from_u32(0x11223344u);
    built_lists surface;
    built_lists damage;
    body.build_render_geometry(surface, damage, 0);
    const uint32_t face = sign_definition->surfaces.get(1)->triangles.vertices.size();
    const body_mesh_geometry_entry& entry = *surface.get(0)->entries.get(0);
    // The sign's first surface is replaced by 9 * 9 pixel quads of four vertices each; the second
    // surface keeps its ordinary geometry.
    ASSERT_EQ(entry.vertices[0].size(), 81 * 4 + face);
    EXPECT_EQ(entry.indices[0].size() % 6, 0u);
    // Column 1, row 2 is the quad after 1 * 9 + 2 others.
    EXPECT_EQ(entry.vertices[0].at((9 + 2) * 4)->color, 0x11223344u);
    // The pixels lie on the upper side of the cell, half of 0.25 m above its centre, and face up.
    EXPECT_FLOAT_EQ(entry.vertices[0].at(0)->y, 0.125f);
    EXPECT_FLOAT_EQ(entry.vertices[0].at(0)->ny, 1.0f);
}

} // namespace
