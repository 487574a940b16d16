/*
 * Checks the generated sea floor at three levels: single samples, whole cells and the height query
 * by world position, which have to agree with one another. The first two tests work on heights
 * alone and compare absolute values, adding a cell's origin height back to its stored samples. The
 * last one takes a cell through its life: generated on a worker thread, handed to a physics scene,
 * landed on by a sphere and taken out again.
 */
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_task_worker.h"
#include "game/world/environment/ocean/c_terrain_physics_mesh.h"

#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

// The ground height of a sample: the generated value less the part moved into the origin.
float terrain_test_ground(int32_t x, int32_t z, const std::vector<terrain_control_point>& points)
{
    return c_terrain_physics_mesh::sample_value(x, z, x, z, points) - c_terrain_physics_mesh::floor_offset;
}

struct terrain_generate_task : mm_thread_task
{
    c_terrain_physics_mesh* cell = nullptr;
    // Runs on the worker's thread and writes straight into the cell, so the cell must outlive the
    // task and nobody else may touch it until wait() returns.
    void execute() override { cell->generate(-2, -2, {}); }
};

} // namespace

TEST(terrain_physics_mesh, the_open_floor_lies_near_minus_300_and_a_control_point_pins_it)
{
    const std::vector<terrain_control_point> none;
    for (int32_t z = -40; z <= 40; z += 3)
    {
        for (int32_t x = -40; x <= 40; x += 1)
        {
            const float ground = terrain_test_ground(x, z, none);
            EXPECT_NEAR(ground, -300.0f, 13.2f) << x << ", " << z;
        }
    }

    // The third and fourth values place the point at sample (7, -3) and the fifth is the height it
    // forces there, 5 instead of roughly -300.
    const std::vector<terrain_control_point> pinned = {{0, 0, 7.0f, -3.0f, 5.0f}};
    EXPECT_NEAR(terrain_test_ground(7, -3, pinned), 5.0f, 1e-3f);
    // The same sample inside a generated cell and through the query.
    c_terrain_physics_mesh cell;
    cell.generate_heights(6, -4, pinned);
    // Rows hold three samples. The cell starts at sample (6, -4), so sample (7, -3) is column 1 of
    // row 1, index 1 + 3 * 1 = 4, the middle one.
    EXPECT_NEAR(cell.heights[1 + 3 * 1] + float(cell.origin.y), 5.0f, 1e-3f);
    EXPECT_NEAR(sea_floor_height_at(7 * 250.0, -3 * 250.0, pinned), 5.0f, 1e-3f);
    // Far from it the point has no say.
    EXPECT_EQ(terrain_test_ground(40, 40, pinned), terrain_test_ground(40, 40, none));
}

TEST(terrain_physics_mesh, the_query_matches_samples_and_tiles_agree_on_their_edges)
{
    // The first point sits between samples, at (3.5, 1.5), so no sample lands on it and the
    // comparison covers blended heights too.
    const std::vector<terrain_control_point> points = {{0, 0, 3.5f, 1.5f, -120.0f}, {1, 2, 6.0f, 2.0f, -40.0f}};
    for (int32_t z = -6; z <= 6; ++z)
    {
        for (int32_t x = -6; x <= 10; ++x)
        {
            const float expected = terrain_test_ground(x, z, points);
            EXPECT_NEAR(sea_floor_height_at(x * 250.0, z * 250.0, points), expected, 1e-3f) << x << ", " << z;
        }
    }
    // The edge x = 500 m between tiles 0 and 1, approached from either side.
    for (double z = -480.0; z <= 480.0; z += 37.0)
    {
        // The two positions are 2 mm apart across the edge, so a step larger than 1 cm means the
        // tiles disagree. The next line swaps the axes to test the edge along z.
        EXPECT_NEAR(sea_floor_height_at(499.999, z, points), sea_floor_height_at(500.001, z, points), 1e-2f) << z;
        EXPECT_NEAR(sea_floor_height_at(z, 499.999, points), sea_floor_height_at(z, 500.001, points), 1e-2f) << z;
    }

    // Script coordinates that are not finite or absurdly far still answer a floor height.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Coordinates that are not finite are answered as if they were 0.
    EXPECT_EQ(sea_floor_height_at(nan, inf, points), sea_floor_height_at(0.0, 0.0, points));
    // At 250 m a sample 4e9 is sample 16,000,000, which still fits 32 bits, while 1e300 fits no
    // integer at all.
    for (double far : {1e300, -1e300, 4e9})
        EXPECT_TRUE(std::isfinite(sea_floor_height_at(far, far, {})));
}

TEST(terrain_physics_mesh, a_cell_made_on_the_worker_stops_a_falling_sphere_and_leaves_no_object)
{
    c_terrain_physics_mesh cell;
    {
        mm_task_worker worker;
        terrain_generate_task task;
        task.cell = &cell;
        worker.enqueue(&task);
        // The wait has to end before this scope does, because the task is destroyed ahead of the
        // worker that runs it.
        task.wait();
        ASSERT_EQ(task.get_state(), mm_thread_task::state_done);
    }
    ASSERT_NE(cell.mesh, nullptr);
    ASSERT_EQ(cell.mesh->objects.size(), 1u);
    const float ground = sea_floor_height_at(-250.0, -250.0, {});
    // Index 4 is the middle sample, (-1, -1) for a cell starting at (-2, -2). That is -250 m on
    // both axes, where the cell also puts its origin.
    EXPECT_NEAR(cell.heights[4] + float(cell.origin.y), ground, 1e-3f);
    EXPECT_EQ(cell.origin.x, -250.0);
    EXPECT_EQ(cell.origin.z, -250.0);

    world_scene scene;
    c_resource_manager_deferred resources;
    // Counted relative to what the scene already holds, so the checks don't depend on its starting
    // contents.
    const uint32_t meshes_before = scene.triangle_meshes.size();
    cell.create_physics(&resources, scene);
    EXPECT_FALSE(cell.render_geometry.empty());
    auto* sphere = scene.create_sphere({-250.0, double(ground) + 5.0, -250.0}, 0.5f, 1.0f, 1, 0xFFFFFFFFu, false);
    // The mesh is looked for in the scene's list after the queued events are applied; the removal
    // below follows the same order.
    scene.apply_queued_events();
    EXPECT_EQ(scene.triangle_meshes.size(), meshes_before + 1);
    for (int tick = 0; tick < 240; ++tick)
        scene.step();
    // Element 13 is the height of the sphere's centre. At rest it is one radius, 0.5, above the
    // ground, after a drop from 5 above.
    EXPECT_NEAR(sphere->transform.m[13], double(ground) + 0.5, 0.1);

    cell.destroy_physics(&resources, scene);
    scene.apply_queued_events();
    EXPECT_EQ(cell.mesh, nullptr);
    EXPECT_TRUE(cell.render_geometry.empty());
    EXPECT_EQ(scene.triangle_meshes.size(), meshes_before);
    EXPECT_EQ(scene.mesh_sets.size(), 0u);
}
