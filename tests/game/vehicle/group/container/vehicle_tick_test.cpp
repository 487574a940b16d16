#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "tests/support/flat_world.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/vehicle_body_fixtures.h"
#include "tests/support/vehicle_group_fixtures.h"
#include "tests/support/host_flag.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// A block that reads its input and then writes the next count to its output, and counts
// the phases it is given.
struct signal_block : c_scene_vehicle_component_water
{
    c_vehicle_logic_slot_output_f32 output;
    c_vehicle_logic_slot_input_f32 input;
    float next = 0.0f;
    float seen = -1.0f;
    uint32_t pre_updates = 0;
    uint32_t updates = 0;
    void pre_update(mm_physics_scene&, mm_physics_scene_object*, const mm_vec3&, float,
                    c_vehicle_world_sources*) override
    {
        ++pre_updates;
    }
    void update(const vehicle_component_update_args& args) override
    {
        ++updates;
        seen = input.value;
        next += 1.0f;
        output.value = next;
        update_island_mass = args.island_mass;
    }
    float update_island_mass = 0.0f;
    float post_update_island_mass = 0.0f;
    void post_update(const vehicle_component_post_update_args& args) override
    {
        post_update_island_mass = args.island_mass;
    }
};

class vehicle_tick : public test_generated_definitions
{
protected:
    vehicle_tick() : block(load("01_block"))
    {
        scene.create_world(nullptr, nullptr);
        scene.apply_queued_events();
        math_mat4_f64_translation(place) = {0.0, 20.0, 0.0};
        args.scene = &scene;
        args.resources = &resources;
        args.world = &world.services;
        args.host = true;
    }
    ~vehicle_tick() override
    {
        for (c_vehicle_local_container_entry* entry : container.entries)
            for (c_scene_vehicle_body* body : entry->group->bodies)
                body->remove_from_world(resources, scene, nullptr);
        scene.apply_queued_events();
    }

    c_scene_vehicle_group& spawn(uint32_t vehicle_id)
    {
        c_vehicle_local_container_entry* entry = container.create_entry(vehicle_id, place, mm_string(""), {}, false,
                                                                         0, false, false, mm_string(""), true, false);
        entry->state = c_vehicle_local_container_entry::state_spawned;
        return *entry->group;
    }

    // A box of blocks from `low` to `high`, hollow inside when asked, with its hull and
    // physics object.
    c_scene_vehicle_body& box(c_scene_vehicle_group& group, const mm_vec3_s32& low, const mm_vec3_s32& high,
                              bool hollow, bool physics = true)
    {
        c_scene_vehicle_body& body = *group.add_body(++group.bodies_id);
        for (int32_t x = low.x; x <= high.x; ++x)
            for (int32_t y = low.y; y <= high.y; ++y)
                for (int32_t z = low.z; z <= high.z; ++z)
                {
                    const bool inside = x > low.x && x < high.x && y > low.y && y < high.y && z > low.z && z < high.z;
                    if (!(hollow && inside))
                    {
                        EXPECT_TRUE(body.add_component(make_test_component(*block, {x, y, z}).release()));
                    }
                }
        mm_queue<mm_vec3_s32> fill;
        body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets, fill);
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        if (physics)
        {
            collision_voxel_set set;
            body.collect_collision_voxels(set);
            set.merge_regions();
            body.create_physics(scene, set, place);
            scene.apply_queued_events();
        }
        return body;
    }

    void tick()
    {
        container.submit_tick_tasks(world.services);
        container.tick(args);
    }

    std::unique_ptr<component_definition> block;
    mm_physics_scene scene;
    c_resource_manager_deferred resources;
    flat_world world;
    mm_mat4_f64 place;
    c_vehicle_local_container container;
    vehicle_container_tick_args args;
};

} // namespace

// One block's output reaches the wired input through the post-tick's link copy, so the
// reader sees the writer's value of the tick before. A body without a physics object gets
// no task and its blocks no phases.
TEST_F(vehicle_tick, a_wired_value_arrives_one_tick_later_and_bodies_without_physics_sit_out)
{
    host_flag host(true);
    c_scene_vehicle_group& group = spawn(1);
    c_scene_vehicle_body& body = box(group, {0, 0, 0}, {1, 0, 0}, false);
    c_scene_vehicle_body& idle = box(group, {5, 0, 0}, {5, 0, 0}, false, false);
    signal_block writer, reader, resting;
    writer.output.connect(&reader.input);
    body.phase_lists.pre_update_list.push_back(&writer);
    body.phase_lists.update_list.push_back(&writer);
    body.phase_lists.update_list.push_back(&reader);
    idle.phase_lists.pre_update_list.push_back(&resting);
    idle.phase_lists.update_list.push_back(&resting);
    vehicle_link link = make_link({0, 0, 0}, {1, 0, 0}, logic_node_type_number);
    link.slot_0 = &writer.output;
    group.links.push_back(link);

    EXPECT_EQ(group.submit_tick_tasks(container.tick_worker, world.services), 1u);
    container.tick(args);
    EXPECT_EQ(reader.seen, 0.0f);
    for (float expected : {1.0f, 2.0f, 3.0f})
    {
        tick();
        EXPECT_EQ(reader.seen, expected);
    }
    EXPECT_EQ(writer.pre_updates, 4u);
    EXPECT_EQ(group.tick_count, 4u);
    EXPECT_EQ(idle.tick_task, nullptr);
    EXPECT_EQ(resting.pre_updates, 0u);
    EXPECT_EQ(resting.updates, 0u);
    EXPECT_EQ(idle.containing_compartment, nullptr);
}

// Both block phases scale by the island mass of their own body: a propeller's push on a
// heavy body is not held to the cap of a body of mass 1.
TEST_F(vehicle_tick, update_and_post_update_get_their_bodys_island_mass)
{
    host_flag host(true);
    c_scene_vehicle_group& group = spawn(1);
    c_scene_vehicle_body& first = box(group, {0, 0, 0}, {1, 0, 0}, false);
    c_scene_vehicle_body& second = box(group, {5, 0, 0}, {5, 0, 0}, false);
    group.body_group_factor.resize(2);
    *group.body_group_factor.at(0) = 50.0f;
    *group.body_group_factor.at(1) = 7.0f;
    signal_block on_first, on_second;
    for (auto [body, block] : {std::pair{&first, &on_first}, std::pair{&second, &on_second}})
    {
        body->phase_lists.update_list.push_back(block);
        body->phase_lists.post_update_list.push_back(block);
    }
    tick();
    EXPECT_EQ(on_first.update_island_mass, 50.0f);
    EXPECT_EQ(on_first.post_update_island_mass, 50.0f);
    EXPECT_EQ(on_second.update_island_mass, 7.0f);
    EXPECT_EQ(on_second.post_update_island_mass, 7.0f);
}

// A vehicle parked in a hold takes the hold's compartment and velocity and no wind. Of two
// holds around it the one with fewer components wins, and a body with as many components
// never encloses another.
TEST_F(vehicle_tick, enclosing_body_is_the_smallest_larger_hold)
{
    host_flag host(true);
    c_scene_vehicle_body& ship = box(spawn(1), {0, 0, 0}, {9, 7, 9}, true);
    c_scene_vehicle_body& hold = box(spawn(2), {2, 1, 2}, {7, 4, 7}, true);
    c_scene_vehicle_body& twin = box(spawn(3), {2, 1, 2}, {7, 4, 7}, true);
    c_scene_vehicle_body& boat = box(spawn(4), {4, 2, 4}, {4, 2, 4}, false);
    ASSERT_EQ(ship.hull.get_compartment_count(), 1u);
    ASSERT_EQ(hold.hull.get_compartment_count(), 1u);
    ship.physics_object->linear_velocity = {3.0f, 0.0f, 0.0f};
    world.weather.wind = {5.0f, 0.0f, 0.0f};

    tick();
    EXPECT_EQ(ship.containing_compartment, nullptr);
    EXPECT_EQ(hold.containing_compartment, ship.hull.get_compartment(0));
    EXPECT_EQ(twin.containing_compartment, ship.hull.get_compartment(0));
    EXPECT_EQ(boat.containing_compartment, hold.hull.get_compartment(0));
    EXPECT_FLOAT_EQ(hold.containing_flow_velocity.x, 3.0f);

    // The next force tasks see the enclosure: no wind inside, the wind outside.
    container.submit_tick_tasks(world.services);
    EXPECT_EQ(hold.wind_velocity.x, 0.0f);
    EXPECT_EQ(hold.wind_velocity.z, 0.0f);
    EXPECT_FLOAT_EQ(ship.wind_velocity.x, 5.0f);
    container.tick(args);
}

// Fire requests are served on the body they name once the vehicles have ticked; one whose
// vehicle is gone or whose body index is past the count is dropped. A water hit puts the
// fire around it out.
TEST_F(vehicle_tick, fire_requests_and_water_hits)
{
    host_flag host(true);
    c_scene_vehicle_group& group = spawn(7);
    c_scene_vehicle_body& body = box(group, {0, 0, 0}, {2, 0, 0}, false);
    c_scene_vehicle_component_base* middle = *body.components.at(1);
    const mm_vec3_s32 voxel = middle->voxel_position;

    container.ignition_requests.push_back({7, 1, middle});
    container.ignition_requests.push_back({8, 0, middle});
    tick();
    EXPECT_TRUE(container.ignition_requests.empty());
    EXPECT_FALSE(body.fires.has_fire_near(voxel));

    container.ignition_requests.push_back({7, 0, middle});
    tick();
    EXPECT_TRUE(body.fires.has_fire_near(voxel));

    const mm_vec3_f64 point = body_voxel_world_point(&body, {double(voxel.x), double(voxel.y), double(voxel.z)});
    container.water_spray_hits.push_back({7, 0, point});
    tick();
    EXPECT_TRUE(container.water_spray_hits.empty());
    EXPECT_FALSE(body.fires.has_fire_near(voxel));
}

// The force tasks' water parts spread over force workers give, bit for bit, the motion and
// forces the tick worker gives alone: floating hulls of different sizes, ticked and stepped.
// A body's task also takes the voxel bounds again once its blocks change.
TEST_F(vehicle_tick, force_workers_change_no_result_and_bounds_follow_the_blocks)
{
    host_flag host(true);
    struct floating_fleet : vehicle_tick
    {
        void TestBody() override {}

        std::vector<double> run(uint32_t threads)
        {
            container.force_workers.set_thread_count(threads);
            for (uint32_t i = 0; i < 5; ++i)
            {
                math_mat4_f64_translation(place) = {double(i) * 20.0, 0.6 - 0.2 * double(i), 0.0};
                const int32_t n = int32_t(i);
                box(spawn(i + 1), {0, 0, 0}, {3 + n, 2 + n % 2, 5 + 2 * n}, i != 2);
            }
            std::vector<double> seen;
            for (uint32_t step = 0; step < 40; ++step)
            {
                container.sync_transforms(args);
                tick();
                scene.step();
                ++world.clock.ticks;
                for (const c_vehicle_local_container_entry* entry : container.entries)
                    for (const c_scene_vehicle_body* body : entry->group->bodies)
                    {
                        const auto& m = body->physics_object->transform.m;
                        seen.insert(seen.end(), std::begin(m), std::end(m));
                        seen.insert(seen.end(), {body->hull.summed_force.x, body->hull.summed_force.y,
                                                 body->hull.summed_force.z, body->hull.summed_torque.x});
                    }
            }
            return seen;
        }

        // The hull's largest x after a tick, with the blocks as they are, with the slice at
        // x = 3 gone, then with a block added at x = 6.
        std::vector<double> bounds_after_changes()
        {
            c_scene_vehicle_body& body = *container.entries.get(0)->group->bodies.get(0);
            std::vector<double> max_x;
            tick();
            max_x.push_back(body.hull.hull_max.x);
            for (uint32_t i = body.components.size(); i-- > 0;)
                if (body.components.get(i)->voxel_position.x == 3)
                    body.remove_component(body.components.get(i));
            tick();
            max_x.push_back(body.hull.hull_max.x);
            EXPECT_TRUE(body.add_component(make_test_component(*block, {6, 0, 0}).release()));
            tick();
            max_x.push_back(body.hull.hull_max.x);
            return max_x;
        }
    };
    floating_fleet spread;
    floating_fleet alone;
    const std::vector<double> seen = spread.run(3);
    ASSERT_EQ(seen, alone.run(0));
    // Water pushed the hulls: some summed force was not zero.
    bool pushed = false;
    for (size_t i = 17; i < seen.size(); i += 20)
        pushed = pushed || seen[i] != 0.0;
    EXPECT_TRUE(pushed);
    EXPECT_EQ(spread.bounds_after_changes(), (std::vector<double>{0.875, 0.625, 1.625}));
}
