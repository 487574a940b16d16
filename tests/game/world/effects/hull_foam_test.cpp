#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_task_worker.h"
#include "game/vehicle/body/render/vehicle_water_effect_view.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "game/world/effects/c_bubble_list.h"
#include "game/world/effects/c_foam_particles.h"
#include "game/world/effects/c_foam_trail.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "tests/support/flat_world.h"
#include "tests/support/host_flag.h"
#include "tests/support/hull_fixture.h"
#include "tests/support/world_scene.h"

#include <gtest/gtest.h>

namespace
{

// The world's particle service as far as bodies' foam goes: it hands out the real records.
struct hull_foam_particles : flat_world_particles
{
    mm_shared_data<c_vehicle_world_foam> create_foam_trail() override
    {
        mm_shared_data<c_vehicle_world_foam> foam;
        foam.reset(new c_foam_trail());
        return foam;
    }
    mm_shared_data<c_vehicle_world_foam> create_foam_particles() override
    {
        mm_shared_data<c_vehicle_world_foam> foam;
        foam.reset(new c_foam_particles());
        return foam;
    }
};

} // namespace

// A wide hull driven through a still sea at 8 m/s: its task steps the foam from the
// hull's lists (its wide stern leaves enough wakes for foam at that speed),
// a frame sends vertices only once there is something to draw, and removal releases it all.
TEST(hull_foam, a_driven_hull_leaves_foam_and_a_trail)
{
    host_flag host(true);
    hull_fixture f;
    f.add_box({0, 0, 0}, {7, 3, 23});
    vehicle_body_build build;
    f.body.build_after_load(build, 1);
    mm_vec3 centre;
    f.body.compute_center_of_mass(centre, f.body.mass);
    world_scene scene;
    // Half in the flat sea, away from the world's anchor at the origin.
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {50.0, -0.5, 50.0};
    f.body.create_physics(scene, build.collision_voxels, at);
    scene.apply_queued_events();
    ASSERT_NE(f.body.physics_object, nullptr);
    scene.set_sleeping_thresholds(f.body.physics_object, 0.0f, 0.0f);

    flat_world world;
    // The world's own ocean, unstirred: still water at height 0.
    c_scene_ocean ocean;
    world.services.ocean = &ocean;
    hull_foam_particles particles;
    world.services.particles = &particles;
    c_resource_manager_deferred resources;
    f.body.create_water_effects(resources, &particles);
    f.body.create_effect_geometry(resources);
    auto* trail = static_cast<c_foam_trail*>(f.body.foam_trail);
    auto* foam = static_cast<c_foam_particles*>(f.body.foam_particles);
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(foam, nullptr);

    const vehicle_water_effect_view view;
    uint32_t queued = resources.queued_count();
    f.body.update_water_effect_geometry(resources, view);
    EXPECT_EQ(resources.queued_count(), queued) << "nothing to draw yet";

    mm_task_worker worker;
    uint32_t patches = 0;
    for (int tick = 0; tick < 20; ++tick)
    {
        scene.set_linear_velocity(f.body.physics_object, {8.0f, 0.0f, 0.0f});
        scene.apply_queued_events();
        scene.step();
        ASSERT_TRUE(f.body.start_tick_task(worker, world.services, f.body.physics_object->transform));
        f.body.finish_tick_task();
    }
    for (const foam_trail_quad& q : trail->quads)
        patches += q.active;
    EXPECT_GT(foam->particles.size(), 0u);
    EXPECT_GT(patches, 0u);

    queued = resources.queued_count();
    f.body.update_water_effect_geometry(resources, view);
    EXPECT_EQ(resources.queued_count(), queued + 2);

    // Propeller bubbles drawn into the body's own bubble geometry.
    vehicle_body_bubble bubble;
    bubble.position = {1.0, -1.0, 0.0};
    bubble.life = 20;
    f.body.bubbles.push_back(bubble);
    c_bubble_list bubbles(f.body);
    mm_geometry_data<24> data(4 * c_bubble_list::quad_room, 0);
    ASSERT_EQ(bubbles.write_quads(data, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), 1u);
    // Half-diagonal 0.5 × 20 × 0.04 / 20 = 0.02.
    float corner[3];
    std::memcpy(corner, data.vertices.data, sizeof(corner));
    EXPECT_FLOAT_EQ(corner[0], 1.0f - 0.02f);
    queued = resources.queued_count();
    bubbles.build_quads(resources, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(f.body.bubble_quad_count, 1);
    EXPECT_EQ(resources.queued_count(), queued + 1);

    f.body.release_water_effects(resources);
    f.body.remove_from_world(resources, scene, nullptr);
}
