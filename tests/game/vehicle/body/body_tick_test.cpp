/*
 * Drives a vehicle body through its update phases and checks what they leave behind: buoyancy,
 * compartment temperatures, refining, bubbles, track loops, train phase and spreading fire. The
 * first test walks a whole tick in order: post-physics update, force task started and finished,
 * component updates, body update, then the physics step. The others call single phases on
 * hand-made state. The component and body updates take argument structs that point at a flat_world
 * and, where a test has them, a scene and a message sink. Scene changes are queued, so
 * apply_queued_events follows creation and removal.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_task_worker.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "tests/support/flat_world.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/hull_fixture.h"
#include "tests/support/vehicle_body_fixtures.h"
#include "tests/support/host_flag.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

// A tank that counts the block updates it is given.
struct counting_tank : c_scene_vehicle_component_water
{
    // Shows whether update_components reached the tank: 0 means that the block updates were
    // skipped.
    uint32_t updates = 0;
    void update(const vehicle_component_update_args&) override { ++updates; }
};

class body_tick : public test_generated_definitions
{
};

// A generated hollow boat with a propeller astern, ticked in the game tick's order with its
// force model on a real worker: it settles afloat within ten seconds.
TEST_F(body_tick, generated_hollow_boat_ticked_in_order_settles_afloat)
{
    host_flag host(true);
    auto block = load("01_block");
    auto propeller = load("propeller");
    c_scene_vehicle_group group;
    c_scene_vehicle_body& body = *group.add_body(1);
    // A 6 x 3 x 8 hull with a closed 4 x 1 x 6 hold.
    for (int32_t x = 0; x < 6; ++x)
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t z = 0; z < 8; ++z)
            {
                // Leaves out the 4 x 1 x 6 = 24 cells of the hold, so 144 - 24 = 120 blocks remain
                // and enclose it with one layer on each side.
                if (!(x >= 1 && x <= 4 && y == 1 && z >= 1 && z <= 6))
                {
                    ASSERT_TRUE(body.add_component(make_test_component(*block, {x, y, z}).release()));
                }
            }
    vehicle_voxel_address address;
    address.voxel_position = {2, 0, -1};
    std::unique_ptr<c_scene_vehicle_component_base> made = create_vehicle_component(*propeller, address, 1);
    ASSERT_NE(made, nullptr);
    c_scene_vehicle_component_force_emitter* emitter = made->as_force_emitter();
    ASSERT_NE(emitter, nullptr);
    ASSERT_TRUE(body.add_component(made.release()));

    mm_queue<mm_vec3_s32> fill;
    // The build is done step by step here: hull first, then the centre of mass, then the collision
    // voxels, which are merged into regions before create_physics takes the set.
    body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets, fill);
    ASSERT_EQ(body.hull.get_compartment_count(), 1u);
    body.compute_center_of_mass(body.center_of_mass, body.mass);
    collision_voxel_set set;
    body.collect_collision_voxels(set);
    set.merge_regions();
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    mm_mat4_f64 start;
    math_mat4_f64_translation(start) = {50.0, 0.5, 50.0};
    body.create_physics(scene, set, start);
    scene.apply_queued_events();
    ASSERT_NE(body.physics_object, nullptr);
    // Zero thresholds keep Bullet from putting the body to sleep once it moves slowly, which would
    // freeze the late bobbing that the test measures.
    scene.set_sleeping_thresholds(body.physics_object, 0.0f, 0.0f);
    scene.apply_queued_events();
    // Puts the dynamic components on the phase lists that the tick loop walks; without this the
    // propeller would get no updates.
    for (c_scene_vehicle_component_dynamic_base* component : body.dynamic_components)
        component->register_with_body(body.phase_lists);
    ASSERT_FALSE(body.phase_lists.update_list.empty());

    flat_world world;
    mm_task_worker worker;
    c_resource_manager_deferred resources;
    // Two windows of the height are kept: low and high for the last second, first_low and
    // first_high for ticks 60 to 179. Starting at opposite infinities lets the first sample
    // replace both.
    double low = HUGE_VAL, high = -HUGE_VAL;
    double first_low = HUGE_VAL, first_high = -HUGE_VAL;
    float weight_carried = 0.0f;
    for (uint32_t tick = 0; tick < 600; ++tick)
    {
        // 1: after the step.
        const mm_mat4_f64 vehicle = body.physics_object->transform;
        body.post_physics_update(scene, resources, world.services, nullptr, math_mat4_f64_inverse(vehicle), 0,
                                 nullptr, 1);
        // 2: the force task.
        ASSERT_TRUE(body.start_tick_task(worker, world.services, vehicle));
        // 3a: finished before the logic thread uses the hull.
        body.finish_tick_task();
        // 3b - 3d.
        if (body.crash_sound_cooldown != 0)
            --body.crash_sound_cooldown;
        for (c_scene_vehicle_component_dynamic_base* component : body.phase_lists.pre_update_list)
            component->pre_update(scene, body.physics_object, body.center_of_mass, body.mass, &world.sources);
        vehicle_component_update_args update;
        update.world = &world.services;
        update.scene = &scene;
        update.island_mass = body.mass;
        update.vehicle_id = 1;
        body.update_components(update);
        vehicle_component_post_update_args post;
        post.world = &world.services;
        post.scene = &scene;
        post.island_mass = body.mass;
        post.vehicle_id = 1;
        body.update(post, resources, nullptr, nullptr, 0);
        // 3f, then 4.
        group.wait_tick_tasks(scene);
        scene.step();
        ++world.clock.ticks;
        const double y = math_mat4_f64_translation(body.physics_object->transform).y;
        if (tick >= 60 && tick < 180)
        {
            first_low = std::min(first_low, y);
            first_high = std::max(first_high, y);
        }
        if (tick >= 540)
        {
            low = std::min(low, y);
            high = std::max(high, y);
            // Sixty samples, each divided by 60: after the last second the sum is the mean upward
            // force.
            weight_carried += body.hull.summed_force.y / 60.0f;
        }
    }
    // Afloat and settling: the bobbing dies down and over the last second the water
    // carries the weight. (A tick of force delay would keep it pumping instead.)
    EXPECT_LT(high - low, 0.5 * (first_high - first_low));
    EXPECT_GT(low, -0.5);
    EXPECT_LT(high, 0.5);
    // A floating body at rest is carried with mass times gravity, taken as 10 here; the tolerance
    // is a quarter of that.
    EXPECT_NEAR(weight_carried, body.mass * 10.0f, body.mass * 2.5f);
    EXPECT_EQ(body.hull.get_compartment(0)->contents.vol_total, 0.0f);
    body.remove_from_world(resources, scene, nullptr);
    EXPECT_EQ(body.tick_task, nullptr);
    scene.apply_queued_events();
}

// Without a physics object no block updates, yet the compartments take the ambient
// temperature, slowly, and refine what they hold.
TEST(body_tick_temperatures, a_body_without_physics_still_moves_its_compartment_temperatures)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 3}, {{{1, 1, 1}, {2, 2, 2}}});
    f.build();
    ASSERT_EQ(f.body.hull.get_compartment_count(), 1u);
    counting_tank tank;
    // Registered by hand. The tank lives on the stack, so the list is cleared at the end, before
    // the tank goes out of scope and leaves a dangling pointer.
    f.body.phase_lists.update_list.push_back(&tank);
    flat_world world;
    world.environment.temperature = 80.0f;
    c_vehicle_compartment& compartment = *f.body.hull.get_compartment(0);
    const float before = compartment.contents.temp;
    vehicle_component_update_args args;
    args.world = &world.services;
    for (uint32_t tick = 0; tick < 64; ++tick, ++world.clock.ticks)
        f.body.update_components(args);
    EXPECT_EQ(tank.updates, 0u);
    EXPECT_GT(compartment.contents.temp, before);
    // Warmer than before, but by less than 0.1 after 64 ticks, although the target already reads
    // the full 80: the compartment drifts towards the ambient temperature and does not jump to it.
    EXPECT_LT(compartment.contents.temp, before + 0.1f);
    EXPECT_EQ(compartment.inflow_temperature.target, 80.0f);
    f.body.phase_lists.update_list.clear();
}

// Refining: above 300 degrees oil cracks into diesel and jet fuel; at 300 or below they
// settle back into oil, in compartments and in refining tanks alike.
TEST(body_tick_temperatures, refining_turns_at_300_degrees)
{
    struct row
    {
        float temperature;
        float oil, diesel, jet;
        float oil_after, diesel_after, jet_after;
    };
    // One update turns 0.02 of oil into 0.01 of diesel and 0.01 of jet fuel, or the reverse. The
    // first row shows that exactly 300 still settles: both fuels go from 0.05 to 0.04 and oil from
    // 0 to 0.02. The other limit is a full portion: 0.019 of oil is too little to crack, and with
    // 0.009 of jet fuel nothing settles, however much diesel there is.
    const row rows[] = {
        {300.0f, 0.0f, 0.05f, 0.05f, 0.02f, 0.04f, 0.04f},
        {301.0f, 0.05f, 0.0f, 0.0f, 0.03f, 0.01f, 0.01f},
        {301.0f, 0.019f, 0.0f, 0.0f, 0.019f, 0.0f, 0.0f},
        {250.0f, 0.0f, 0.05f, 0.009f, 0.0f, 0.05f, 0.009f},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.temperature);
        hull_fixture f;
        f.add_box({0, 0, 0}, {3, 3, 3}, {{{1, 1, 1}, {2, 2, 2}}});
        f.build();
        component_definition refinery;
        refinery.water_component_type = 8;
        auto* tank = new c_scene_vehicle_component_water();
        tank->definition = &refinery;
        f.body.components.push_back(tank);
        flat_world world;
        world.environment.temperature = r.temperature;
        c_vehicle_compartment& compartment = *f.body.hull.get_compartment(0);
        // Already at the ambient temperature, so the step keeps it exactly.
        compartment.inflow_temperature.current = compartment.inflow_temperature.target = r.temperature;
        // Compartment and tank start with the same mix and temperature, so one row of the table
        // holds for both.
        for (fluid_volume* v : {&compartment.contents, &tank->contained_volume})
        {
            v->temp = r.temperature;
            v->vol[5] = r.oil;
            v->vol[1] = r.diesel;
            v->vol[2] = r.jet;
        }
        f.body.update_compartment_temperatures(world.services);
        for (const fluid_volume* v : {&compartment.contents, &tank->contained_volume})
        {
            EXPECT_NEAR(v->vol[5], r.oil_after, 1e-6f);
            EXPECT_NEAR(v->vol[1], r.diesel_after, 1e-6f);
            EXPECT_NEAR(v->vol[2], r.jet_after, 1e-6f);
        }
    }
}

// A refining tank added to or removed from a body that has already been updated is refined
// from the next update on, and no longer once it is gone.
TEST(body_tick_temperatures, tanks_added_and_removed_between_updates)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 3}, {{{1, 1, 1}, {2, 2, 2}}});
    f.build();
    flat_world world;
    world.environment.temperature = 400.0f;
    // Runs once before the tank exists, so that a set of tanks remembered from this update would
    // be out of date when the tank arrives.
    f.body.update_compartment_temperatures(world.services);
    component_definition refinery;
    // Type 20 refines just as type 8 does in the test before.
    refinery.water_component_type = 20;
    auto* tank = new c_scene_vehicle_component_water();
    tank->definition = &refinery;
    tank->contained_volume.temp = 400.0f;
    tank->contained_volume.vol[5] = 0.05f;
    ASSERT_TRUE(f.body.add_component(tank));
    f.body.update_compartment_temperatures(world.services);
    EXPECT_NEAR(tank->contained_volume.vol[5], 0.03f, 1e-6f);
    // The tank was added last, hence the last index. Detaching leaves it to the test, which
    // deletes it at the end. Had it still been refined, its oil would have dropped from 0.03 to
    // 0.01.
    c_scene_vehicle_component_base* detached = f.body.detach_component(f.body.components.size() - 1);
    ASSERT_EQ(detached, tank);
    f.body.update_compartment_temperatures(world.services);
    EXPECT_NEAR(tank->contained_volume.vol[5], 0.03f, 1e-6f);
    delete detached;
}

// Bubbles past their life leave from the front; the rest move and age. Track loops share
// their wheels' mean spin (a lone wheel keeps its own) and a train's phase follows its lead
// bogie's speed along its axis.
TEST(body_tick_phases, bubbles_tracks_and_wheel_phases)
{
    host_flag host(true);
    hull_fixture f;
    f.add_box({0, 0, 0}, {1, 0, 0});
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    collision_voxel_set set;
    f.body.collect_collision_voxels(set);
    set.merge_regions();
    mm_mat4_f64 start;
    math_mat4_f64_translation(start) = {50.0, 20.0, 50.0};
    f.body.create_physics(scene, set, start);
    scene.apply_queued_events();
    // Position, movement per tick and remaining life. The first is spent and goes. The second
    // drops from 2 to 1 and rises by 1.0. The third is spent as well but stays, because it stands
    // behind a living one and removal works from the front; so two remain.
    f.body.bubbles.push_back({{0.0, 0.0, 0.0}, {0.0f, 1.0f, 0.0f}, 0});
    f.body.bubbles.push_back({{0.0, 0.0, 0.0}, {0.0f, 1.0f, 0.0f}, 2});
    f.body.bubbles.push_back({{0.0, 0.0, 0.0}, {0.0f, 1.0f, 0.0f}, 0});
    c_scene_vehicle_component_wheel_advanced lone, left, right;
    // drive_flip marks a wheel whose spin counts with the opposite sign. In the pair, 2.0 and a
    // flipped 4.0 average (2 - 4) / 2 = -1, written back as -1 on the left and, flipped again, as
    // 1 on the right. For the lone wheel the flip cancels out.
    lone.rotation_speed = 3.0f;
    lone.drive_flip = true;
    left.rotation_speed = 2.0f;
    right.rotation_speed = 4.0f;
    right.drive_flip = true;
    auto* one = new track_loop();
    one->wheels.push_back(&lone);
    auto* two = new track_loop();
    two->wheels.push_back(&left);
    two->wheels.push_back(&right);
    f.body.tracks.push_back_owned(one);
    f.body.tracks.push_back_owned(two);
    component_definition bogie;
    bogie.wheel_radius = 0.5f;
    bogie.force_emitter_max_force = 100.0f;
    c_scene_vehicle_component_train lead;
    lead.definition = &bogie;
    lead.box = f.body.physics_object;
    lead.forward_axis = {0.0f, 0.0f, 1.0f};
    // Motion against forward_axis gives a positive train speed, in turns per second: pi / (2 x pi
    // x 0.5) = 1.
    f.body.physics_object->linear_velocity = {0.0f, 0.0f, -float(M_PI)};
    auto* train = new train_group();
    train->member_count = 2;
    train->drive_accumulator = 0.0f;
    train->phase = 0.9f;
    train->lead = &lead;
    f.body.phase_wheels.push_back_owned(train);
    flat_world world;
    c_network_message_sink sink;
    c_resource_manager_deferred resources;
    vehicle_component_post_update_args post;
    post.world = &world.services;
    post.scene = &scene;
    post.vehicle_id = 7;
    post.message_sink = &sink;
    f.body.update(post, resources, nullptr, nullptr, 3);
    ASSERT_EQ(f.body.bubbles.size(), 2u);
    EXPECT_EQ(f.body.bubbles.get(0).life, 1);
    EXPECT_EQ(f.body.bubbles.get(0).position.y, 1.0);
    EXPECT_EQ(lone.rotation_speed, 3.0f);
    EXPECT_TRUE(lone.track_linked);
    EXPECT_EQ(left.rotation_speed, -1.0f);
    EXPECT_EQ(right.rotation_speed, 1.0f);
    EXPECT_TRUE(right.track_linked);
    // π m/s backwards along the axis on a 0.5 m wheel: one turn per second, so the phase
    // moves by 1/60 from 0.9.
    EXPECT_NEAR(train->speed, 1.0f, 1e-5f);
    EXPECT_NEAR(train->phase, 0.9f + 1.0f / 60.0f, 1e-5f);
    f.body.remove_from_world(resources, scene, nullptr);
    scene.apply_queued_events();
}

} // namespace

// A fire that has burnt for 300 ticks spreads and breaks the block under it once: damage 1,
// one notice for the peers and the chunks around the block rebuilt. A block already damaged
// is left as it is. Either way the list is empty after the update.
TEST_F(body_tick, a_spreading_fire_breaks_the_block_under_it_once)
{
    host_flag host(true);
    auto block = load("01_block");
    struct row
    {
        uint32_t damage_before;
        uint32_t damage_after;
        uint32_t notices;
    };
    // In the second row the fire spreads just the same, but damage of 5 keeps the block from
    // taking another point and from sending a notice.
    for (const row& r : {row{0, 1, 1}, row{5, 5, 0}})
    {
        SCOPED_TRACE(r.damage_before);
        c_scene_vehicle_body body(4);
        for (int32_t x = 0; x < 3; ++x)
            ASSERT_TRUE(body.add_component(make_test_component(*block, {x, 0, 0}).release()));
        c_scene_vehicle_component_base* burning = body.find_component_at_voxel({0, 0, 0});
        burning->damage = r.damage_before;
        vehicle_body_build build;
        body.build_after_load(build, 7);
        world_scene scene;
        body.create_physics(scene, build.collision_voxels, mm_mat4_f64{});
        scene.apply_queued_events();
        ASSERT_NE(body.physics_object, nullptr);

        const voxel_face_mask* faces = body.hull.find_surface_cell({0, 0, 0});
        ASSERT_NE(faces, nullptr);
        uint32_t kind = 0;
        // The bound of 64 ends the search on a cell that has no face kind.
        while (kind < 64 && !faces->has(kind))
            ++kind;
        ASSERT_TRUE(body.fires.ignite(body.hull, {0, 0, 0}, kind));

        flat_world world;
        c_network_message_sink sink;
        c_resource_manager_deferred resources;
        vehicle_component_post_update_args post;
        post.world = &world.services;
        post.scene = &scene;
        post.vehicle_id = 7;
        post.message_sink = &sink;
        // After 299 updates the block is as it was. The 300th is made separately below, and queued
        // is taken just before it to show what that one update adds.
        for (int tick = 0; tick < 299; ++tick)
            body.update(post, resources, nullptr, nullptr, 3);
        EXPECT_EQ(burning->damage, r.damage_before);
        EXPECT_TRUE(sink.component_damage_notices.empty());
        const uint32_t queued = resources.queued_count();

        body.update(post, resources, nullptr, nullptr, 3);
        // More than one fire shows that it spread in both rows; the update empties the damaged
        // list even when no block was broken.
        EXPECT_GT(body.fires.count(), 1u);
        EXPECT_TRUE(body.fires.damaged.empty());
        EXPECT_EQ(burning->damage, r.damage_after);
        ASSERT_EQ(sink.component_damage_notices.size(), r.notices);
        if (r.notices != 0)
        {
            // The vehicle id comes from the argument struct and the body index from the last
            // argument of update.
            const component_damage_notice& notice = sink.component_damage_notices.get(0);
            EXPECT_EQ(notice.vehicle_id, 7u);
            EXPECT_EQ(notice.voxel_position.x, 0);
            EXPECT_EQ(notice.voxel_position.y, 0);
            EXPECT_EQ(notice.voxel_position.z, 0);
            EXPECT_EQ(notice.damage_change, 1);
            EXPECT_EQ(notice.body_index, 3u);
            // The damage mesh of the block's chunk now exists.
            EXPECT_GT(resources.queued_count(), queued);
            ASSERT_EQ(body.damage_chunk_keys.size(), 1u);
            const mm_vec3_s32 chunk = body.damage_chunk_keys.get(0).min;
            EXPECT_EQ(chunk.x, 0);
            EXPECT_EQ(chunk.y, 0);
            EXPECT_EQ(chunk.z, 0);
        }
        else
            EXPECT_EQ(resources.queued_count(), queued);

        // The body leaves the world first and then gives up its resources; the queued removal is
        // applied while the scene still exists.
        body.remove_from_world(resources, scene, nullptr);
        body.release(resources);
        scene.apply_queued_events();
    }
}
