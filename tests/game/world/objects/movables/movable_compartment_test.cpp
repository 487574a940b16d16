#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "tests/support/flat_world.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/host_flag.h"
#include "tests/support/vehicle_body_fixtures.h"
#include "tests/support/world_scene.h"

#include <gtest/gtest.h>

namespace
{

class movable_compartment : public test_generated_definitions
{
};

// A prop inside a flooded compartment of a hollow hull of generated blocks takes the
// compartment's water and the vehicle's motion, not the sea far below.
TEST_F(movable_compartment, a_prop_in_a_flooded_compartment_takes_its_water_and_the_hull_motion)
{
    host_flag host(true);
    auto block = load("01_block");
    c_scene_vehicle_body body;
    // A 4 x 4 x 4 box of blocks with a 2 x 2 x 2 hollow core (body metres 0.125 to 0.625).
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t z = 0; z < 4; ++z)
            {
                const bool core = x >= 1 && x <= 2 && y >= 1 && y <= 2 && z >= 1 && z <= 2;
                if (!core)
                {
                    ASSERT_TRUE(body.add_component(make_test_component(*block, {x, y, z}).release()));
                }
            }
    vehicle_body_build build;
    body.build_after_load(build, 1);
    ASSERT_EQ(body.hull.get_compartment_count(), 1u);
    mm_vec3 centre;
    body.compute_center_of_mass(centre, body.mass);

    world_scene scene;
    // The hull lies where the compartment lookup places it (its last force evaluation).
    body.create_physics(scene, build.collision_voxels, mm_mat4_f64{});
    scene.apply_queued_events();
    ASSERT_NE(body.physics_object, nullptr);
    scene.set_linear_velocity(body.physics_object, {2.0f, 0.0f, 0.0f});
    scene.apply_queued_events();
    scene.copy_results();

    // Water up to the middle of the compartment.
    c_vehicle_compartment& compartment = *body.hull.get_compartment(0);
    compartment.bottom = 0.125f;
    compartment.top = 0.625f;
    compartment.fill = 0.5f;

    flat_world_ocean ocean;
    ocean.sea_height = -100.0;
    c_water_splash_list splashes;
    dynamic_object_data record;
    movable_construct_params params;
    params.owner_record = &record;
    params.physics = &scene;
    math_mat4_f64_translation(params.transform) = {0.375, 0.375, 0.375};
    params.kind = 11;
    params.size_scale = 0.5f;
    c_scene_object_movable mug;
    mug.construct(params);
    scene.apply_queued_events();

    c_scene_vehicle_body* bodies[] = {&body};
    mug.update(&scene, nullptr, &ocean, splashes, bodies);
    // Exactly half under the compartment's water; the sea would leave it dry.
    EXPECT_NEAR(mug.body->angular_damping, 0.45f, 1e-6f);
    // The scene applies queued changes after its step: flushed first, the drag acts now.
    scene.apply_queued_events();
    scene.step();
    // Dragged along with the hull's water: a fifth of the difference per tick at half under.
    EXPECT_NEAR(mug.body->linear_velocity.x, 0.2f, 0.02f);

    // Outside the hull only the sea counts.
    mug.set_position(&scene, 20.0, 0.375, 20.0);
    mug.update(&scene, nullptr, &ocean, splashes, bodies);
    EXPECT_NEAR(mug.body->angular_damping, 0.05f, 1e-6f);

    scene.destroy_box(mug.box_body);
    c_resource_manager_deferred deferred;
    body.remove_from_world(deferred, scene, nullptr);
    scene.apply_queued_events();
}

} // namespace
