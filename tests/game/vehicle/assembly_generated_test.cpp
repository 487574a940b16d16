/*
 * Places blocks from loaded definitions on the voxel grid of a bare vehicle body and checks which
 * networks and groups the body forms from them. Each test puts components on neighbouring cells
 * and then calls the assembly step under test; engines and trains are assembled after
 * match_couplings has run. Results are read both from the queues or lists a step fills and from
 * the island or group members it writes back into the components.
 */
#include "game/vehicle/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/components/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/components/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/c_scene_vehicle_component_train.h"
#include "game/vehicle/solid_rocket_propellant.h"
#include "game/vehicle/vehicle_networks.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

namespace
{

// The generated blocks joined as a player joins them.
class assembly_generated : public test_generated_definitions
{
};

// Half turn about y: x and z change sign, so a piston placed with it at the far end of a shaft
// faces back along -z.
constexpr int32_t turned_about_up[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};

TEST_F(assembly_generated, shafts_carry_torque_between_pistons)
{
    auto piston = load("steam_piston");
    auto straight = load("trans_straight");
    for (bool closed : {true, false})
    {
        c_scene_vehicle_body body;
        auto* a = place_test_component<c_scene_vehicle_component_steam>(body, *piston, {0, 0, 0});
        for (int32_t z = 1; z <= 3; ++z)
            ASSERT_NE(place_test_component(body, *straight, {0, 0, z}), nullptr);
        c_scene_vehicle_component_steam* b = nullptr;
        if (closed)
            b = place_test_component<c_scene_vehicle_component_steam>(body, *piston, {0, 0, 4}, turned_about_up);
        mm_queue_owned<torque_network> torque;
        mm_queue_owned<fluid_network> fluid;
        body.build_transmission_networks(torque, fluid);
        // Closed, the shafts on z = 1 to 3 link the pistons on z = 0 and z = 4 into one network.
        // Open, the same shafts end at nothing and no network is made; b is null then, so it is
        // read in the first branch alone.
        if (closed)
        {
            ASSERT_EQ(torque.size(), 1u);
            EXPECT_EQ(a->torque_ports[0].island, torque.get(0));
            EXPECT_EQ(b->torque_ports[0].island, torque.get(0));
        }
        else
        {
            EXPECT_TRUE(torque.empty());
            EXPECT_EQ(a->torque_ports[0].island, nullptr);
        }
    }
}

TEST_F(assembly_generated, modular_engine_of_crankshafts_and_a_cylinder)
{
    auto crank = load("modular_engine_crankshaft");
    auto cylinder = load("modular_engine_cylinder_straight");
    c_scene_vehicle_body body;
    using part = c_scene_vehicle_component_modular_engine;
    auto* k1 = place_test_component<part>(body, *crank, {0, 0, 0});
    auto* k2 = place_test_component<part>(body, *crank, {0, 0, 1});
    auto* c = place_test_component<part>(body, *cylinder, {0, 1, 0});
    body.match_couplings();
    mm_queue_owned<manifold_network> manifolds;
    mm_queue_owned<engine_network> engines;
    body.assemble_modular_engines(manifolds, engines);
    ASSERT_EQ(engines.size(), 1u);
    ASSERT_EQ(manifolds.size(), 1u);
    const engine_network& engine = *engines.get(0);
    EXPECT_EQ(engine.member_count, 3u);
    EXPECT_EQ(engine.cylinder_count, 1u);
    EXPECT_EQ(k2->engine_island, k1->engine_island);
    EXPECT_EQ(c->engine_island, k1->engine_island);
    // A base of 1 plus the engine_max_force of the three members, the crankshaft's counted twice
    // as two are placed.
    EXPECT_FLOAT_EQ(engine.max_force, 1.0f + 2.0f * crank->engine_max_force + cylinder->engine_max_force);
    // A base of 1 plus 40 per voxel of the cylinder, with nothing added for the crankshafts: a
    // cylinder of two voxels would give 81.
    EXPECT_FLOAT_EQ(manifolds.get(0)->cylinder_volume, 1.0f + 40.0f * float(cylinder->voxels.size()));
}

TEST_F(assembly_generated, bogies_of_two_gauges_and_a_rocket_stack)
{
    auto rail = load("train_wheels");
    auto narrow = load("train_wheels_dynamic_x1_small");
    c_scene_vehicle_body trains;
    using bogie = c_scene_vehicle_component_train;
    auto* b0 = place_test_component<bogie>(trains, *rail, {0, 0, 0});
    auto* b1 = place_test_component<bogie>(trains, *rail, {0, 0, 1});
    auto* b2 = place_test_component<bogie>(trains, *narrow, {0, 0, 2});
    trains.match_couplings();
    trains.assemble_trains();
    // The bogies stand in one row, yet the narrow one does not join its neighbour, so three bogies
    // make two groups.
    ASSERT_EQ(trains.phase_wheels.size(), 2u);
    EXPECT_EQ(b0->train_group, b1->train_group);
    EXPECT_NE(b2->train_group, b1->train_group);

    auto nozzle = load("solid_rocket_nozzle_small");
    auto segment = load("solid_rocket_small");
    c_scene_vehicle_body stack;
    using rocket = c_scene_vehicle_component_solid_rocket;
    auto* first = place_test_component<rocket>(stack, *nozzle, {0, 0, 0});
    auto* second = place_test_component<rocket>(stack, *segment, {0, 0, 1});
    stack.match_couplings();
    ASSERT_EQ(nozzle->rocket_type, 0);
    rocket_fuel_network charge;
    first->is_first = 1;
    // The charge starts with the first block's own propellant, and the join adds that block again
    // along with the segment, hence the factor of 2 expected below. With 10 in the nozzle and 30
    // in the segment it would end at 10 + 10 + 30 = 50.
    charge.fuel_capacity = solid_rocket_propellant(first->definition);
    c_scene_vehicle_body::join_rocket_group(first, &charge, true);
    EXPECT_EQ(second->rocket_island, &charge);
    EXPECT_EQ(charge.fuel_capacity,
              2 * solid_rocket_propellant(nozzle.get()) + solid_rocket_propellant(segment.get()));
}

} // namespace
