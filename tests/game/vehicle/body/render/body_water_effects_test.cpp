#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "game/vehicle/body/render/vehicle_water_effect_view.h"
#include "tests/support/flat_world.h"
#include "tests/support/hull_fixture.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

namespace
{

flat_world_foam* foam_of(const mm_shared_data<c_vehicle_world_foam>& record)
{
    return static_cast<flat_world_foam*>(record.get());
}

flat_world_spray* spray_of(const mm_shared_data<c_vehicle_world_spray_effect>& record)
{
    return static_cast<flat_world_spray*>(record.get());
}

// A vehicle of two bodies loaded as the load worker does and put into a flat world.
class body_water_effects : public vehicle_lifecycle_test
{
protected:
    void SetUp() override { load_definitions({"01_block"}); }

    // Body 1 spans a voxel box 8 long in x and 6 in z; body 5 is one block.
    void load(c_scene_vehicle_group& vehicle)
    {
        c_scene_vehicle_group source;
        c_scene_vehicle_body* wide = source.add_body(1);
        c_scene_vehicle_body* small = source.add_body(5);
        for (int32_t x = 0; x <= 8; ++x)
            place(*wide, "01_block", {x, 0, 0});
        for (int32_t z = 1; z <= 6; ++z)
            place(*wide, "01_block", {0, 0, z});
        place(*small, "01_block", {20, 0, 0});
        source.bodies_id = 5;
        vehicle_load_args args;
        args.scene = &scene;
        args.library = &library;
        vehicle.vehicle_id = 9;
        vehicle.load_from_buffer(args, file_bytes(source), builds);
        ASSERT_EQ(vehicle.bodies.size(), 2u);
    }

    void add(c_scene_vehicle_group& vehicle)
    {
        vehicle_add_to_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        args.world = &world.services;
        args.builds = &builds;
        vehicle.add_to_world(args);
        scene.apply_queued_events();
    }

    void remove(c_scene_vehicle_group& vehicle)
    {
        vehicle_remove_from_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        vehicle.remove_from_world(args);
        scene.apply_queued_events();
    }

    world_scene scene;
    flat_world world;
    mm_queue_owned<vehicle_body_build> builds;
};

} // namespace

// Entering the world each body gets foam particles with their geometry, a spray with its
// geometry, a foam trail sized to its voxel box (0.25 × √(8² + 6²) = 2.5 m, at most 500) and
// its bubble geometry, and its water state carries the vehicle's and the body's ids. The
// renderer's frame rewrites the foam facing its view; leaving the world releases all of it.
TEST_F(body_water_effects, entering_the_world_sizes_the_effects_and_leaving_releases_them)
{
    c_scene_vehicle_group vehicle;
    load(vehicle);
    add(vehicle);
    ASSERT_EQ(world.particles.foam_trails.size(), 2u);
    ASSERT_EQ(world.particles.foam_particles.size(), 2u);
    ASSERT_EQ(world.particles.sprays.size(), 2u);
    const float extents[2] = {2.5f, 0.0f};
    const uint32_t ids[2] = {1, 5};
    for (uint32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        c_scene_vehicle_body* body = vehicle.bodies.get(i);
        flat_world_foam* trail = foam_of(world.particles.foam_trails[i]);
        flat_world_foam* particles = foam_of(world.particles.foam_particles[i]);
        EXPECT_EQ(body->foam_trail, trail);
        EXPECT_EQ(body->foam_particles, particles);
        EXPECT_EQ(body->jets.get(), world.particles.sprays[i].get());
        EXPECT_FLOAT_EQ(trail->extent, extents[i]);
        EXPECT_EQ(trail->max_count, 500u);
        EXPECT_EQ(trail->geometry_created, 0u);
        EXPECT_EQ(particles->extent, -1.0f);
        EXPECT_EQ(particles->geometry_created, 1u);
        EXPECT_EQ(spray_of(world.particles.sprays[i])->geometry_created, 1u);
        EXPECT_FALSE(body->bubble_geometry.empty());
        EXPECT_EQ(body->hull.vehicle_id, 9u);
        EXPECT_EQ(body->hull.body_unique_id, ids[i]);
    }

    vehicle_water_effect_view view;
    view.camera_up = {0.0f, 0.0f, 1.0f};
    view.tint = 0x80FF40C0u;
    vehicle.bodies.get(0)->update_water_effect_geometry(resources, view);
    for (const auto& record : {world.particles.foam_trails[0], world.particles.foam_particles[0]})
    {
        EXPECT_EQ(foam_of(record)->geometry_updates, 1u);
        EXPECT_EQ(foam_of(record)->last_view.tint, 0x80FF40C0u);
        EXPECT_EQ(foam_of(record)->last_view.camera_up.z, 1.0f);
    }
    EXPECT_EQ(foam_of(world.particles.foam_trails[1])->geometry_updates, 0u);

    remove(vehicle);
    for (uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(foam_of(world.particles.foam_trails[i])->geometry_released, 1u);
        EXPECT_EQ(foam_of(world.particles.foam_particles[i])->geometry_released, 1u);
        EXPECT_EQ(spray_of(world.particles.sprays[i])->geometry_released, 1u);
        // The world's handle is the last one left.
        EXPECT_EQ(world.particles.foam_trails[i].get_block()->count.load(), 1u);
        EXPECT_EQ(world.particles.sprays[i].get_block()->count.load(), 1u);
    }
}

// A static vehicle's first body never moves and leaves no wake; a body without water
// effects gets no foam at all. Both keep their spray, and the other body gets everything.
TEST_F(body_water_effects, a_static_body_has_no_trail_and_a_body_without_water_effects_no_foam)
{
    struct row
    {
        const char* name;
        bool spawn_static;
        uint8_t no_water_effects;
        bool first_has_trail;
        bool first_has_particles;
    };
    for (const row& r : {row{"static", true, 0, false, true}, row{"no water effects", false, 1, false, false}})
    {
        SCOPED_TRACE(r.name);
        world.particles.foam_trails.clear();
        world.particles.foam_particles.clear();
        world.particles.sprays.clear();
        c_scene_vehicle_group vehicle;
        vehicle.spawn_static = r.spawn_static;
        load(vehicle);
        c_scene_vehicle_body* first = vehicle.bodies.get(0);
        c_scene_vehicle_body* second = vehicle.bodies.get(1);
        first->no_water_effects = r.no_water_effects;
        add(vehicle);
        EXPECT_EQ(first->foam_trail != nullptr, r.first_has_trail);
        EXPECT_EQ(first->foam_particles != nullptr, r.first_has_particles);
        EXPECT_NE(first->jets.get(), nullptr);
        EXPECT_NE(second->foam_trail, nullptr);
        EXPECT_NE(second->foam_particles, nullptr);
        EXPECT_NE(second->jets.get(), nullptr);
        EXPECT_EQ(world.particles.foam_trails.size(), r.first_has_trail ? 2u : 1u);
        EXPECT_EQ(world.particles.sprays.size(), 2u);
        remove(vehicle);
    }
}

// The frame's foam rewrite needs a body in the physics world with water effects.
TEST(body_water_effect_geometry, needs_a_physics_object_and_water_effects)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {1, 0, 1});
    flat_world world;
    c_resource_manager_deferred resources;
    f.body.create_water_effects(resources, &world.particles);
    ASSERT_NE(f.body.foam_trail, nullptr);
    ASSERT_NE(f.body.foam_particles, nullptr);
    auto* trail = static_cast<flat_world_foam*>(f.body.foam_trail);
    auto* particles = static_cast<flat_world_foam*>(f.body.foam_particles);
    const vehicle_water_effect_view view;

    f.body.update_water_effect_geometry(resources, view);
    EXPECT_EQ(trail->geometry_updates, 0u);

    world_scene scene;
    f.create_physics(scene);
    ASSERT_NE(f.body.physics_object, nullptr);
    f.body.update_water_effect_geometry(resources, view);
    EXPECT_EQ(trail->geometry_updates, 1u);
    EXPECT_EQ(particles->geometry_updates, 1u);

    f.body.no_water_effects = 1;
    f.body.update_water_effect_geometry(resources, view);
    EXPECT_EQ(trail->geometry_updates, 1u);
    EXPECT_EQ(particles->geometry_updates, 1u);

    f.body.remove_from_world(resources, scene, nullptr);
    f.body.release_water_effects(resources);
    EXPECT_EQ(f.body.foam_trail, nullptr);
    EXPECT_EQ(trail->geometry_released, 1u);
    scene.apply_queued_events();
}
