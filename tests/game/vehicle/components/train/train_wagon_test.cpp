#include "engine/net/transport/c_network_peer.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"
#include "game/world/rails/c_rail_network.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using bogie = c_scene_vehicle_component_train;

// Mounted under the floor, upside down, running along the body's z axis: the block's x
// axis along body z, its y axis down.
constexpr int32_t underfloor_bogie[9] = {0, 0, 1, 0, -1, 0, 1, 0, 0};

// A wagon of the generated definitions in real Bullet: a deck 17 blocks long on two
// two-axle bogies at its ends, spawned over a straight rail along +z that runs half a
// metre under the bogies' cells (a wheel radius and the wheel height).
class train_wagon : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "train_wheels_dynamic_x2"});
        const uint32_t a = rails.add_node({origin.x, origin.y - 0.5, origin.z - 20.0});
        const uint32_t b = rails.add_node({origin.x, origin.y - 0.5, origin.z + 60.0});
        rails.connect(a, b);
        rails.update_edges();
        world.services.rail = &rails;
        args.peers = &peers;
    }

    void spawn_wagon(std::initializer_list<int32_t> bogie_cells)
    {
        vehicle = spawn(1, origin, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t z = 0; z <= 16; ++z)
                place(body, "01_block", {0, 1, z});
            for (int32_t z : bogie_cells)
            {
                c_scene_vehicle_component_base* placed = place(body, "train_wheels_dynamic_x2", {0, 0, z});
                std::copy(underfloor_bogie, underfloor_bogie + 9, placed->rotation);
            }
        });
        ASSERT_NE(vehicle, nullptr);
        // The world's coupler lists: they give the vehicle its list of bogies for the rail.
        vehicle->register_couplers(couplers);
    }

    void run(uint32_t ticks)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            scene.step();
            tick();
        }
    }

    mm_vec3_f64 position() const
    {
        return math_mat4_f64_translation(vehicle->bodies.get(0)->physics_object->get_transform());
    }

    const mm_vec3_f64 origin{10.0, 5.0, 10.0};
    c_rail_network rails;
    mm_queue_owned<c_network_peer> peers;
    vehicle_coupling_lists couplers;
    c_scene_vehicle_group* vehicle = nullptr;
};

TEST_F(train_wagon, the_end_bogies_get_hinged_boxes_on_the_host_and_ride_the_rail_when_driven)
{
    host_flag host(true);
    spawn_wagon({0, 8, 16});
    bogie* front = block_at<bogie>(*vehicle, {0, 0, 16});
    bogie* middle = block_at<bogie>(*vehicle, {0, 0, 8});
    bogie* rear = block_at<bogie>(*vehicle, {0, 0, 0});
    ASSERT_NE(front, nullptr);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(rear, nullptr);
    for (bogie* b : {front, middle, rear})
        EXPECT_EQ(b->lead, front);
    for (bogie* b : {front, rear})
    {
        ASSERT_NE(b->box, nullptr);
        ASSERT_NE(b->hinge, nullptr);
        EXPECT_EQ(b->box->mass, 1000.0f);
    }
    EXPECT_EQ(middle->box, nullptr);
    EXPECT_EQ(middle->hinge, nullptr);
    // The box hangs a wheel radius under the bogie's cell.
    EXPECT_NEAR(math_mat4_f64_translation(front->box->get_transform()).y, origin.y - 0.25, 1e-6);

    tick();
    // Both end bogies took the rail; the lead's forward axis runs along it.
    ASSERT_NE(front->slider, nullptr);
    ASSERT_NE(rear->slider, nullptr);
    EXPECT_NEAR(front->forward_axis.z, 1.0f, 1e-4f);

    // An engine's port drives the bogies' shared torque network.
    auto* network = new torque_network();
    vehicle->torque_networks.push_back_owned(network);
    for (bogie* b : {front, middle, rear})
        network->add_slot(&b->input_torque);
    c_vehicle_torque_slot engine;
    engine.mass = 100000.0f;
    engine.demand = 2.0f;
    network->add_slot(&engine);

    const mm_vec3_f64 start = position();
    run(180);
    const mm_vec3_f64 end = position();
    const double along = std::fabs(end.z - start.z);
    EXPECT_GT(along, 2.0);
    EXPECT_LT(std::fabs(end.x - start.x), 0.02);
    EXPECT_LT(std::fabs(end.y - start.y), 0.05);
    EXPECT_NE(front->slider, nullptr);
    EXPECT_NE(rear->slider, nullptr);

    // Fully braked, the motor holds it towards rest.
    for (bogie* b : {front, middle, rear})
        b->input_float.value = 1.0f;
    engine.demand = 0.0f;
    run(240);
    EXPECT_LT(std::fabs(vehicle->bodies.get(0)->physics_object->linear_velocity.z), 0.1f);
}

TEST_F(train_wagon, a_client_makes_no_boxes_and_a_lone_bogie_leads_itself)
{
    {
        host_flag client(false);
        spawn_wagon({0, 16});
        for (int32_t z : {0, 16})
        {
            bogie* b = block_at<bogie>(*vehicle, {0, 0, z});
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->has_physics, 1);
            EXPECT_EQ(b->box, nullptr);
            EXPECT_EQ(b->hinge, nullptr);
        }
    }

    host_flag host(true);
    spawn_wagon({8});
    bogie* lone = block_at<bogie>(*vehicle, {0, 0, 8});
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->lead, lone);
    EXPECT_EQ(lone->has_physics, 1);
    EXPECT_NE(lone->box, nullptr);
}

} // namespace
