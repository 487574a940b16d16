#pragma once

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>

// A body under test built from one-cell hull cubes and other small definitions, with the
// hull built through the body's own lists.
struct hull_fixture
{
    c_scene_vehicle_body body;
    std::unique_ptr<component_definition> cube = make_test_hull_cube();
    mm_queue<mm_vec3_s32> fill_positions;

    c_scene_vehicle_component_base* add(const component_definition& definition, const mm_vec3_s32& voxel)
    {
        c_scene_vehicle_component_base* component = make_test_component(definition, voxel).release();
        EXPECT_TRUE(body.add_component(component));
        return component;
    }

    // Cubes on every cell of the inclusive box except the listed holes.
    void add_box(const mm_vec3_s32& min, const mm_vec3_s32& max, std::initializer_list<std::pair<mm_vec3_s32, mm_vec3_s32>> holes = {})
    {
        for (int32_t x = min.x; x <= max.x; ++x)
            for (int32_t y = min.y; y <= max.y; ++y)
                for (int32_t z = min.z; z <= max.z; ++z)
                {
                    bool hole = false;
                    for (const auto& h : holes)
                        hole = hole || (x >= h.first.x && x <= h.second.x && y >= h.first.y && y <= h.second.y &&
                                        z >= h.first.z && z <= h.second.z);
                    if (!hole)
                        add(*cube, {x, y, z});
                }
    }

    void build()
    {
        body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets,
                        fill_positions);
    }

    // Visited surfaces of the hull's graph.
    uint32_t visited_count() const
    {
        uint32_t n = 0;
        for (const voxel_face_mask* cell : body.hull.cells)
            n += uint32_t(std::popcount(cell->visited()));
        return n;
    }

    bool visited(const mm_vec3_s32& voxel, uint32_t kind) const
    {
        const voxel_face_mask* cell = body.hull.find_surface_cell(voxel);
        return cell != nullptr && cell->is_visited(kind);
    }

    // The body's rigid body at `at` from its own collision voxels, in a scene whose queued
    // events are applied.
    void create_physics(mm_physics_scene& scene, const mm_mat4_f64& at = mm_mat4_f64{})
    {
        collision_voxel_set set;
        body.collect_collision_voxels(set);
        set.merge_regions();
        body.create_physics(scene, set, at);
        scene.apply_queued_events();
    }
};

// An open panel over the 2 x 2 cells from `corner`, facing +z, held by the body.
inline vehicle_door_seal* add_panel(hull_fixture& f, const mm_vec3_s32& corner)
{
    auto* seal = new vehicle_door_seal();
    seal->corner = corner;
    seal->edge_1 = {1, 0, 0};
    seal->edge_2 = {0, 1, 0};
    seal->length_1 = 1;
    seal->length_2 = 1;
    seal->normal = {0, 0, 1};
    seal->is_open = 1;
    f.body.door_seals.push_back_owned(seal);
    return seal;
}
