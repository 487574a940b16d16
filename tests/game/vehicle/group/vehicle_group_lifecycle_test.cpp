/*
 * Takes a vehicle group through loading from its file bytes, joining a physics scene and leaving
 * it again. The load step fills a queue of body builds that the add step is given, so a test loads
 * before it adds, and the fixture keeps scene, queue, couplers and callbacks for both. The tests
 * check what loading prunes and joins, how wires are connected, which callbacks run in which
 * order, and how rocket fuel is set on a first spawn.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "game/vehicle/group/spawning/vehicle_spawn_callbacks.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Notes each callback as a word and the vehicle id in one list, so a test can compare the order as
// well as the calls. Removal passes only an id, not the group.
struct recording_callbacks : vehicle_spawn_callbacks
{
    void on_vehicle_first_spawn(c_resource_manager_deferred*, mm_physics_scene*, c_scene_vehicle_group& v) override
    {
        calls.push_back("first_spawn " + std::to_string(v.vehicle_id));
    }
    void on_vehicle_added(c_resource_manager_deferred*, mm_physics_scene*, c_scene_vehicle_group& v) override
    {
        calls.push_back("added " + std::to_string(v.vehicle_id));
    }
    void on_vehicle_removed(c_resource_manager_deferred*, mm_physics_scene*, uint32_t id) override
    {
        calls.push_back("removed " + std::to_string(id));
    }
    void on_vehicle_id_first_spawn(c_resource_manager_deferred*, mm_physics_scene*, uint32_t id) override
    {
        calls.push_back("id_first_spawn " + std::to_string(id));
    }
    std::vector<std::string> calls;
};

class vehicle_group_lifecycle : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        load_definitions({"01_block", "multibody_door_hinge_a", "multibody_door_hinge_b", "seat",
                          "propeller_single_input", "solid_rocket_nozzle_small"});
        // The server flag is global to the process, so TearDown puts the earlier value back for
        // the tests that run next.
        network_set_is_server(true);
    }
    void TearDown() override { network_set_is_server(was_server); }

    // The group written to its file and loaded into `loaded` as the load worker does.
    void load(c_scene_vehicle_group& source, c_scene_vehicle_group& loaded, bool first_spawn = false)
    {
        vehicle_load_args args;
        args.scene = &scene;
        args.library = &library;
        args.is_first_spawn = first_spawn;
        // The id is set before loading; the user records of the bodies and the callback texts
        // carry this 9 later on.
        loaded.vehicle_id = 9;
        // Each body that survives the load leaves one entry in builds.
        loaded.load_from_buffer(args, file_bytes(source), builds);
    }

    // The first_spawn here decides which callbacks run, while the one given to load decides the
    // rocket fuel. They are separate arguments and a test may set just one.
    void add(c_scene_vehicle_group& group, bool first_spawn)
    {
        vehicle_add_to_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        args.couplers = &couplers;
        args.callbacks = &callbacks;
        args.builds = &builds;
        args.is_first_spawn = first_spawn;
        group.add_to_world(args);
        // The scene queues its changes, so they are applied here before a test looks at the
        // result.
        scene.apply_queued_events();
    }

    void remove(c_scene_vehicle_group& group)
    {
        vehicle_remove_from_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        args.couplers = &couplers;
        args.callbacks = &callbacks;
        group.remove_from_world(args);
        scene.apply_queued_events();
    }

    // Initialised when the fixture is constructed, which is before SetUp changes the flag.
    const bool was_server = network_is_server();
    // Declared ahead of the queue and the lists, so it is destroyed after them.
    world_scene scene;
    mm_queue_owned<vehicle_body_build> builds;
    vehicle_coupling_lists couplers;
    recording_callbacks callbacks;
};

} // namespace

TEST_F(vehicle_group_lifecycle, load_prunes_empty_bodies_and_lone_jointed_parts_then_spawns_and_leaves)
{
    c_scene_vehicle_group source;
    c_scene_vehicle_body* hull = source.add_body(1);
    // Left without blocks on purpose; loading must drop it while bodies 1 and 3 keep their ids.
    source.add_body(2);
    c_scene_vehicle_body* arm = source.add_body(3);
    place(*hull, "01_block", {0, 0, 0});
    place(*hull, "multibody_door_hinge_a", {0, 1, 0});
    // Its child voxel holds a plain block: no partner.
    place(*hull, "multibody_door_hinge_a", {3, 0, 0});
    place(*hull, "01_block", {3, 1, 0});
    place(*arm, "multibody_door_hinge_b", {0, 2, 0});
    place(*arm, "01_block", {0, 3, 0});
    source.bodies_id = 3;

    c_scene_vehicle_group vehicle;
    load(source, vehicle);
    EXPECT_FALSE(vehicle.load_failed);
    ASSERT_EQ(vehicle.bodies.size(), 2u);
    EXPECT_EQ(vehicle.bodies.get(0)->unique_id, 1u);
    EXPECT_EQ(vehicle.bodies.get(1)->unique_id, 3u);
    EXPECT_EQ(builds.size(), 2u);
    // Four blocks were placed on the hull and the hinge half without a partner is gone. The plain
    // block above it at 3, 1, 0 stays, which is why voxel_max.x is still 3.
    EXPECT_EQ(vehicle.bodies.get(0)->components.size(), 3u);
    EXPECT_EQ(vehicle.find_component_at_voxel(3, 0, 0), nullptr);
    auto* parent = vehicle.find_component_at_voxel(0, 1, 0)->as_multibody();
    auto* child = vehicle.find_component_at_voxel(0, 2, 0)->as_multibody();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    // The two halves find each other across bodies through their voxels, and the pointers have to
    // agree in both directions.
    EXPECT_EQ(parent->child, child);
    EXPECT_EQ(child->parent, parent);
    EXPECT_EQ(vehicle.voxel_min.x, 0);
    EXPECT_EQ(vehicle.voxel_max.x, 3);
    EXPECT_EQ(vehicle.voxel_max.y, 3);
    // The hinge ties both bodies together, so they count as one group.
    EXPECT_EQ(vehicle.body_group_count, 1u);

    add(vehicle, true);
    for (uint32_t i = 0; i < vehicle.bodies.size(); ++i)
    {
        c_scene_vehicle_body* body = vehicle.bodies.get(i);
        ASSERT_NE(body->physics_object, nullptr);
        EXPECT_EQ(body->user_record.id, 9u);
        // The index is the place in the pruned list, not the unique id: body 3 gets index 1.
        EXPECT_EQ(body->user_record.index, i);
    }
    // The joint between the halves exists in the physics scene once the vehicle has been added.
    EXPECT_NE(parent->constraint, nullptr);
    EXPECT_EQ(callbacks.calls, (std::vector<std::string>{"id_first_spawn 9", "first_spawn 9", "added 9"}));

    remove(vehicle);
    // Removal empties the body list, so parent, child and the body pointers must not be used after
    // this point.
    EXPECT_TRUE(vehicle.bodies.empty());
    EXPECT_EQ(callbacks.calls.back(), "removed 9");
}

TEST_F(vehicle_group_lifecycle, wired_outputs_keep_their_inputs_in_link_order_without_spare_room)
{
    c_scene_vehicle_group source;
    c_scene_vehicle_body* a = source.add_body(1);
    place(*a, "seat", {0, 0, 0});
    // The first voxel of a link is the output side, here the seat, and the second is the input
    // side. The slot pointers start out null.
    place(*a, "propeller_single_input", {1, 0, 0});
    // Links are not checked for duplicates: the same wire twice feeds the input twice.
    for (int k = 0; k < 2; ++k)
        source.links.push_back(vehicle_link{{0, 0, 0}, {1, 0, 0}, nullptr, nullptr, logic_node_type_number});

    c_scene_vehicle_group vehicle;
    load(source, vehicle);
    add(vehicle, false);
    // A number link joins float slots, so the cast to a float output has to succeed.
    auto* output = dynamic_cast<c_vehicle_logic_slot_output<float>*>(vehicle.links.get(0).slot_0);
    ASSERT_NE(output, nullptr);
    ASSERT_EQ(output->connected_inputs.size(), 2u);
    EXPECT_EQ(output->connected_inputs.get(0), vehicle.links.get(0).slot_1);
    EXPECT_EQ(output->connected_inputs.get(1), vehicle.links.get(1).slot_1);
    EXPECT_EQ(output->connected_inputs.get_capacity(), 2u) << "the list is trimmed once the wires are made";

    remove(vehicle);
}

TEST_F(vehicle_group_lifecycle, wires_connect_only_within_a_body_group)
{
    c_scene_vehicle_group source;
    c_scene_vehicle_body* a = source.add_body(1);
    // No joint ties this body to the first, so the two form separate body groups.
    c_scene_vehicle_body* b = source.add_body(2);
    place(*a, "seat", {0, 0, 0});
    place(*a, "propeller_single_input", {1, 0, 0});
    place(*b, "propeller_single_input", {0, 0, 5});
    source.links.push_back(vehicle_link{{0, 0, 0}, {1, 0, 0}, nullptr, nullptr, logic_node_type_number});
    source.links.push_back(vehicle_link{{0, 0, 0}, {0, 0, 5}, nullptr, nullptr, logic_node_type_number});

    c_scene_vehicle_group vehicle;
    load(source, vehicle);
    // Loading keeps both links. The one between the groups stays in the list and is merely left
    // unconnected, with both slots null.
    ASSERT_EQ(vehicle.links.size(), 2u);
    add(vehicle, false);

    const vehicle_link& inside = vehicle.links.get(0);
    ASSERT_NE(inside.slot_0, nullptr);
    ASSERT_NE(inside.slot_1, nullptr);
    auto* output = dynamic_cast<c_vehicle_logic_slot_output<float>*>(inside.slot_0);
    ASSERT_NE(output, nullptr);
    ASSERT_EQ(output->connected_inputs.size(), 1u);
    EXPECT_EQ(output->connected_inputs.get(0), inside.slot_1);

    const vehicle_link& across = vehicle.links.get(1);
    EXPECT_EQ(across.slot_0, nullptr);
    EXPECT_EQ(across.slot_1, nullptr);
    // Without the first spawn flag, only the added callback runs.
    EXPECT_TRUE(callbacks.calls == std::vector<std::string>{"added 9"});

    remove(vehicle);
}

TEST_F(vehicle_group_lifecycle, a_first_spawn_fills_the_rocket_charge_counting_its_first_rocket_twice)
{
    component_definition* rocket = definition("solid_rocket_nozzle_small");
    ASSERT_NE(rocket, nullptr);
    ASSERT_EQ(rocket->rocket_type, 0);
    // Changed before the load because the capacity is worked out from the definition during
    // loading.
    rocket->door_side_dist = 1;
    rocket->door_up_dist = 2;

    struct row
    {
        bool first_spawn;
        uint32_t capacity;
    };
    // With these sizes one rocket gives 10000, and counting it twice makes 20000. A vehicle that
    // is not spawning for the first time starts from 0 here, though fuel_factor is 1 in both rows.
    for (const row& r : {row{true, 20000}, row{false, 0}})
    {
        c_scene_vehicle_group source;
        place(*source.add_body(1), "solid_rocket_nozzle_small", {0, 0, 0});
        c_scene_vehicle_group vehicle;
        load(source, vehicle, r.first_spawn);
        ASSERT_EQ(vehicle.rocket_fuel_networks.size(), 1u);
        EXPECT_EQ(vehicle.rocket_fuel_networks.get(0)->fuel_capacity, r.capacity) << r.first_spawn;
        EXPECT_FLOAT_EQ(vehicle.rocket_fuel_networks.get(0)->fuel_factor, 1.0f);
        auto* placed = vehicle.find_component_at_voxel(0, 0, 0)->as_solid_rocket();
        // The only rocket of its network is also its main nozzle.
        EXPECT_EQ(placed->main_nozzle, 1);
        EXPECT_EQ(placed->rocket_island, vehicle.rocket_fuel_networks.get(0));
        // These vehicles never join the world, so the queue is emptied by hand before their group
        // is destroyed.
        builds.clear();
    }
}
