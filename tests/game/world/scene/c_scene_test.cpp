/*
 * Checks the world object as a whole: its values after construction, the pointers it hands to
 * vehicles, its physics step on a worker thread, and its release. A step is started, commands
 * issued meanwhile wait in a queue, and the join applies them in order. Other tests destroy a
 * world with work still queued, add and remove a vehicle with a radio, and release a world that
 * was never started.
 */
#include "engine/physics/mm_physics_world.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include "support/host_flag.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Called by the physics library once per sub-step. The counter's address is given to create_world
// and comes back here as the world's user info.
void count_sub_steps(btDynamicsWorld* world, double)
{
    ++*static_cast<uint32_t*>(world->getWorldUserInfo());
}

// A unit box resting on a wide static slab at the origin.
mm_physics_scene_object_box* box_on_plane(mm_physics_scene& physics)
{
    // The sizes are half extents: the slab is centred at -1 with half height 1, so its top is at
    // 0, and the box centred at 0.5 with half height 0.5 stands exactly on it. The slab's mass of
    // 0 makes it static.
    physics.create_box({0.0, -1.0, 0.0}, {50.0f, 1.0f, 50.0f}, 0.0f, 0, 0, false, false);
    mm_physics_scene_object_box* box = physics.create_box({0.0, 0.5, 0.0}, {0.5f, 0.5f, 0.5f}, 10.0f, 0, 0, false, true);
    // Creating a box only queues it, so the queue is applied here. The caller thus starts with
    // both bodies in the world and no command pending.
    physics.apply_queued_events();
    return box;
}

// Stands in for the scripts and counts how often they are told that the world goes away.
struct recording_script_dispatch final : c_script_operators_base
{
    void dispatch_on_destroy() override { ++destroys; }
    uint32_t destroys = 0;
};

} // namespace

TEST(scene_root, a_new_world_holds_its_construction_values_and_loads_nothing)
{
    auto scene = std::make_unique<c_scene>();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(scene.get()) % 16, 0u);
    EXPECT_EQ(scene->version, 4u);
    EXPECT_EQ(scene->focus_object, nullptr);
    EXPECT_EQ(scene->active_content, 0u);
    EXPECT_EQ(scene->physics_step_in_flight, 0);
    EXPECT_EQ(scene->physics.world, nullptr);
    const view_range* ranges[] = {&scene->view_ranges.wake_radius, &scene->view_ranges.sleep_radius,
                                  &scene->view_ranges.force_sleep_radius, &scene->view_ranges.near_radius,
                                  &scene->view_ranges.far_radius};
    // Each pair holds a distance and its square in the order of the pointers above, for example
    // 1900 and 1900 * 1900 = 3610000. All the squares are whole numbers below 2^24, which a float
    // holds exactly, so plain equality is enough.
    const float expected[][2] = {{1900, 3610000}, {2100, 4410000}, {2500, 6250000}, {1600, 2560000}, {1800, 3240000}};
    for (uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(ranges[i]->distance, expected[i][0]) << i;
        EXPECT_EQ(ranges[i]->distance_squared, expected[i][1]) << i;
    }
    EXPECT_TRUE(scene->view_ranges.waking_clusters.empty());
    EXPECT_TRUE(scene->view_ranges.sleeping_clusters.empty());
    EXPECT_EQ(scene->sleep_counters.wake_delay, 10);
    EXPECT_TRUE(scene->contact_damage_records.empty());
    EXPECT_TRUE(scene->character_impact_records.empty());
    EXPECT_TRUE(scene->effect_requests.empty());
    EXPECT_TRUE(scene->vehicles.entries.empty());
    EXPECT_EQ(scene->update_task.substep_rate, 180.0f);
    EXPECT_EQ(scene->update_task.tick_count, 1u);
    // 60 ticks a second for 3600 seconds give 216000.
    EXPECT_EQ(scene->clock.ticks_per_hour, 216000);
    EXPECT_EQ(scene->wind_particles.max_lifetime, 240u);
    EXPECT_EQ(scene->wind_particles.min_lifetime, 120u);
    EXPECT_EQ(scene->wind_particles.segments, 20u);
    EXPECT_EQ(scene->weather_blend.light_divisor, 3.0f);
    EXPECT_EQ(scene->flags, 1u);
    EXPECT_TRUE(scene->name.empty());
}

TEST(scene_root, the_vehicles_view_of_the_world_is_its_own_members)
{
    c_scene scene;
    // The view holds addresses of this scene's own members, so it is valid only as long as the
    // scene lives. The argument structs below must point at the same members, or a vehicle would
    // register in one place and be removed from another.
    const vehicle_world& services = scene.vehicle_services;
    EXPECT_EQ(services.clock, &scene.clock);
    EXPECT_EQ(services.oil, &scene.oil_spill);
    EXPECT_EQ(services.rail, &scene.rail_network);
    EXPECT_EQ(services.radios, &scene.radios);
    EXPECT_EQ(services.characters, &scene.vehicle_characters);
    const vehicle_add_to_world_args add = scene.add_to_world_args();
    EXPECT_EQ(add.world, &services);
    EXPECT_EQ(add.scene, &scene.physics);
    EXPECT_EQ(add.ladders, &scene.ladders);
    EXPECT_EQ(add.pending, &scene.pending_vehicle_records);
    EXPECT_EQ(add.callbacks, &scene.spawn_callbacks);
    const vehicle_remove_from_world_args remove = scene.remove_from_world_args();
    EXPECT_EQ(remove.radios, &scene.radios);
    EXPECT_EQ(remove.characters, &scene.vehicle_characters);
    EXPECT_EQ(remove.ladders, &scene.ladders);
    const vehicle_container_tick_args tick = scene.container_tick_args(nullptr, true);
    EXPECT_EQ(tick.world, &services);
    EXPECT_EQ(tick.game_data, &scene.career);
    EXPECT_TRUE(tick.host);
}

TEST(scene_root, a_world_destroyed_with_a_step_queued_leaves_nothing_running)
{
    host_flag host(true);
    // Repeated because the outcome depends on thread timing. There is nothing to compare: the test
    // passes if destroying the world neither hangs nor crashes.
    for (int i = 0; i < 8; ++i)
    {
        auto scene = std::make_unique<c_scene>();
        scene->create_physics_world();
        box_on_plane(scene->physics);
        // The first step occupies the worker, so the second is still queued when it goes.
        scene->start_physics_step(180.0f, nullptr);
        scene->physics_worker.enqueue(&scene->update_task);
        scene.reset();
    }
}

TEST(scene_root, one_tick_is_as_many_sub_steps_as_the_rate_allows_on_the_host_and_one_on_a_client)
{
    struct case_t
    {
        bool host;
        float rate;
        uint32_t per_tick;
    };
    // The expected counts follow from 60 ticks a second: 180 / 60 = 3 and 120 / 60 = 2 sub-steps
    // on the host. A client takes one, whatever the rate.
    for (const case_t& c : {case_t{true, 180.0f, 3}, case_t{true, 120.0f, 2}, case_t{false, 180.0f, 1}})
    {
        host_flag host(c.host);
        c_scene scene;
        uint32_t sub_steps = 0;
        // Created directly and not through create_physics_world, so that the counting callback can
        // be passed in.
        scene.physics.create_world(&count_sub_steps, &sub_steps);
        box_on_plane(scene.physics);
        for (int tick = 0; tick < 600; ++tick)
        {
            scene.start_physics_step(c.rate, nullptr);
            scene.wait_physics_step();
        }
        // Over 600 ticks the total must match exactly, 1800 for the first case, so a sub-step lost
        // or added now and then by rounding would show.
        EXPECT_EQ(sub_steps, 600 * c.per_tick) << c.host << " " << c.rate;
    }
}

TEST(scene_root, commands_queued_during_a_step_apply_after_the_join_in_queue_order)
{
    host_flag host(true);
    c_scene scene;
    scene.create_physics_world();
    mm_physics_scene_object_box* box = box_on_plane(scene.physics);

    // Nothing in flight: the wait returns at once.
    scene.wait_physics_step();
    EXPECT_EQ(scene.physics_step_in_flight, 0);

    scene.start_physics_step(180.0f, nullptr);
    EXPECT_EQ(scene.physics_step_in_flight, 1);
    // The worker may be using the body at this moment, so both commands must stay in the queue
    // until the join. The queue was empty before them, hence the size of 2.
    scene.physics.set_linear_velocity(box, {0.0f, 0.0f, 4.0f});
    scene.physics.set_linear_velocity(box, {3.0f, 0.0f, 0.0f});
    EXPECT_EQ(scene.physics.events.size(), 2u);
    scene.wait_physics_step();
    EXPECT_EQ(scene.physics_step_in_flight, 0);
    EXPECT_TRUE(scene.physics.events.empty());
    // The worker's own marker must be cleared as well, not just the scene's flag.
    EXPECT_EQ(scene.update_task.stepping.load(), 0);
    // The later command wins.
    EXPECT_FLOAT_EQ(box->linear_velocity.x, 3.0f);
    // The first command set z to 4. A value of 0 shows that the second replaced the whole velocity
    // and did not merge with it.
    EXPECT_FLOAT_EQ(box->linear_velocity.z, 0.0f);
}

class scene_root_vehicles : public vehicle_lifecycle_test
{
};

TEST_F(scene_root_vehicles, a_vehicle_added_to_the_world_registers_its_radio_there_until_removed)
{
    load_definitions({"01_block", "ladder_small", "radio_receiver"});
    c_scene scene;
    scene.create_physics_world();
    scene.physics.apply_queued_events();

    // This group serves only to produce the file bytes. The vehicle under test is loaded from
    // them, as a saved one would be.
    c_scene_vehicle_group source;
    c_scene_vehicle_body& body = *source.add_body(1);
    place(body, "01_block", {0, 0, 0});
    place(body, "01_block", {1, 0, 0});
    place(body, "radio_receiver", {0, 1, 0});
    place(body, "ladder_small", {1, 1, 0});

    // Declared after the scene, so it is destroyed first, while the world members it was given
    // still exist.
    c_scene_vehicle_group vehicle;
    vehicle_load_args load;
    load.scene = &scene.physics;
    load.library = &library;
    mm_queue_owned<vehicle_body_build> builds;
    vehicle.load_from_buffer(load, file_bytes(source), builds);
    ASSERT_FALSE(vehicle.load_failed);
    vehicle_add_to_world_args add = scene.add_to_world_args();
    add.resources = &resources;
    // The builds filled by loading are handed over here; they link the two stages and must outlive
    // the add.
    add.builds = &builds;
    vehicle.add_to_world(add);
    scene.physics.apply_queued_events();
    EXPECT_EQ(scene.radios.endpoints.size(), 1u);

    vehicle_remove_from_world_args remove = scene.remove_from_world_args();
    remove.resources = &resources;
    vehicle.remove_from_world(remove);
    // Removal also queues physics commands, which are applied while the vehicle still exists.
    scene.physics.apply_queued_events();
    EXPECT_TRUE(scene.radios.endpoints.empty());
}

TEST(scene_root, a_world_never_started_ignores_tiles_and_releases_to_empty_lists)
{
    c_scene scene;
    c_world_tile tile(2, -3);
    // No physics world has been created, so activating a tile must return without adding any fish.
    scene.on_tile_activated(tile);
    EXPECT_TRUE(scene.wildlife.fish.empty());

    recording_script_dispatch scripts;
    scene.scripts = &scripts;
    c_resource_manager_deferred resources;
    scene.release_resources(resources);
    // The release has to tell the scripts exactly once, and must do so even though the world never
    // ran.
    EXPECT_EQ(scripts.destroys, 1u);
    EXPECT_TRUE(scene.vehicles.entries.empty());
    EXPECT_TRUE(scene.vehicle_spawns.records.empty());
    EXPECT_TRUE(scene.dynamic_objects.records.empty());
    EXPECT_TRUE(scene.jet_effects.strips.empty());
    EXPECT_TRUE(scene.map_overlay.mask_texture.empty());
    EXPECT_TRUE(scene.contact_damage_records.empty());
    EXPECT_TRUE(scene.tile_layout.all_cells.empty());
    EXPECT_TRUE(scene.trees.cells.empty());
    EXPECT_TRUE(scene.linked_objects.empty());
    EXPECT_TRUE(scene.effect_batch.records.empty());
    EXPECT_TRUE(scene.effect_batch.geometry.empty());
    EXPECT_TRUE(scene.billboard_batch.geometry.empty());
    EXPECT_TRUE(scene.physics_items.items.empty());
    EXPECT_TRUE(scene.physics_items.spawn_requests.empty());
}
