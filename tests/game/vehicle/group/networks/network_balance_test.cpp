#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "tests/support/vehicle_group_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace
{

// Ports live here so the networks of the group can point at them.
struct balance_rig
{
    c_scene_vehicle_group group;
    std::deque<c_vehicle_fluid_slot> fluid_ports;
    std::deque<c_vehicle_torque_slot> torque_ports;
    std::deque<c_vehicle_electric_slot> electric_ports;

    fluid_network& fluid(float fill)
    {
        auto* network = new fluid_network;
        network->volume.vol_total = fill;
        group.fluid_networks.push_back_owned(network);
        return *network;
    }
    c_vehicle_fluid_slot& fluid_port(fluid_network& network)
    {
        c_vehicle_fluid_slot& slot = fluid_ports.emplace_back();
        network.add_slot(&slot);
        return slot;
    }
    torque_network& shaft(float speed = 0.0f)
    {
        auto* network = new torque_network;
        network->speed = speed;
        group.torque_networks.push_back_owned(network);
        return *network;
    }
    c_vehicle_torque_slot& torque_port(torque_network& network)
    {
        c_vehicle_torque_slot& slot = torque_ports.emplace_back();
        network.add_slot(&slot);
        return slot;
    }
    // A gear from `from` into `to`: the port on `from` turns the one on `to` at the ratio.
    void gear(torque_network& from, torque_network& to, float ratio)
    {
        c_vehicle_torque_slot& driving = torque_port(from);
        c_vehicle_torque_slot& driven = torque_port(to);
        driving.partner = &driven;
        driving.ratio = ratio;
    }
    electric_network& wire()
    {
        auto* network = new electric_network;
        group.electric_networks.push_back_owned(network);
        return *network;
    }
    c_vehicle_electric_slot& store(electric_network& network, float capacity, float charge)
    {
        c_vehicle_electric_slot& slot = electric_ports.emplace_back();
        slot.is_storage = true;
        slot.capacity = capacity;
        slot.charge = charge;
        network.add_slot(&slot);
        return slot;
    }
    void tick()
    {
        group.balance_networks();
        group.finish_network_balance();
        group.return_electric_charge();
    }
};

TEST(network_balance, fluid_grants_scale_to_the_network_and_slew)
{
    struct fluid_case
    {
        const char* name;
        float fill;
        std::vector<float> requests;
        float previous;
        // Each grant steps by 0.001 a tick from the first value to the last and stays.
        float first;
        float last;
    };
    const fluid_case cases[] = {
        {"draws beyond the fill share it", 0.2f, {0.3f, 0.3f}, 0.0f, 0.001f, 0.06f},
        {"a supply after a draw starts within 0.001 of zero", 0.5f, {-0.05f}, 0.03f, -0.001f, -0.03f},
        {"supplies beyond the free space share it", 0.8f, {-0.5f, -0.5f}, 0.0f, -0.001f, -0.06f},
        {"a small draw is not scaled", 0.9f, {0.01f}, 0.0f, 0.001f, 0.006f},
    };
    for (const fluid_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        balance_rig rig;
        fluid_network& network = rig.fluid(c.fill);
        std::vector<c_vehicle_fluid_slot*> ports;
        for (size_t i = 0; i < c.requests.size(); ++i)
        {
            ports.push_back(&rig.fluid_port(network));
            ports.back()->flow_limit = c.previous;
        }
        const int steps = int(std::lround(std::fabs(c.last - c.first) / 0.001f));
        for (int tick = 0; tick <= steps + 5; ++tick)
        {
            for (size_t i = 0; i < ports.size(); ++i)
                ports[i]->demand = c.requests[i];
            rig.group.balance_networks();
            const float step = c.last > c.first ? 0.001f : -0.001f;
            const float expected = tick <= steps ? c.first + step * float(tick) : c.last;
            for (c_vehicle_fluid_slot* port : ports)
            {
                ASSERT_NEAR(port->flow, expected, 1e-5f) << "tick " << tick;
                EXPECT_EQ(port->flow_limit, port->flow);
                EXPECT_EQ(port->demand, 0.0f);
            }
        }
    }
}

TEST(network_balance, fluid_position_is_the_members_mean_until_the_tick_ends)
{
    test_vehicle_parts parts;
    const component_definition& pipe = parts.define(vehicle_component_type_block, {{0, 0, 0}});
    balance_rig rig;
    c_scene_vehicle_body* body = rig.group.add_body(1);
    body->center_of_mass = {0.5f, 0.0f, 0.25f};
    fluid_network& network = rig.fluid(0.5f);
    fluid_network& empty = rig.fluid(0.5f);
    rig.fluid_port(network).owner = parts.place(*body, pipe, {4, 0, 0});
    rig.fluid_port(network).owner = parts.place(*body, pipe, {8, 4, 2});

    rig.group.balance_networks();
    EXPECT_DOUBLE_EQ(network.position_sum.x, 1.0);
    EXPECT_DOUBLE_EQ(network.position_sum.y, 0.5);
    EXPECT_DOUBLE_EQ(network.position_sum.z, 0.0);
    // Without members nothing is divided: no NaN.
    EXPECT_EQ(empty.position_sum.x, 0.0);

    mm_physics_scene scene;
    rig.group.wait_tick_tasks(scene);
    EXPECT_EQ(network.position_sum.x, 0.0);

    // In the world the body's rigid body places them: here a quarter turn about y, moved.
    scene.create_world(nullptr, nullptr);
    mm_physics_scene_object* box = scene.create_box({100.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 0.0f, 0, 0, false, false);
    scene.apply_queued_events();
    box->transform = mm_mat4_f64{};
    box->transform.m[0] = 0.0, box->transform.m[2] = -1.0;
    box->transform.m[8] = 1.0, box->transform.m[10] = 0.0;
    math_mat4_f64_translation(box->transform) = {100.0, 0.0, 0.0};
    body->physics_object = box;
    rig.group.balance_networks();
    // (1.0, 0.5, 0.0) × the turn: x to -z, z to x.
    EXPECT_DOUBLE_EQ(network.position_sum.x, 100.0);
    EXPECT_DOUBLE_EQ(network.position_sum.y, 0.5);
    EXPECT_DOUBLE_EQ(network.position_sum.z, -1.0);
    body->physics_object = nullptr;
}

TEST(network_balance, one_gear_link_pulls_toward_ratio_times_root_speed)
{
    balance_rig rig;
    torque_network& root = rig.shaft(3.0f);
    torque_network& driven = rig.shaft();
    rig.gear(root, driven, 2.0f);

    rig.group.balance_networks();
    // Reach 0.95 through one link of factor 1: torque in over inertia in is ratio × speed.
    EXPECT_FLOAT_EQ(driven.torque_in, 3.0f * 0.95f);
    EXPECT_FLOAT_EQ(driven.inertia_in, 0.95f / 2.0f);
    rig.group.finish_network_balance();
    EXPECT_FLOAT_EQ(driven.speed, 2.85f / 1.475f);
    EXPECT_EQ(driven.torque_in, 0.0f);
    EXPECT_EQ(driven.inertia_in, 0.0f);
    for (c_vehicle_torque_slot* member : driven.members)
    {
        EXPECT_EQ(member->flow, driven.speed);
        EXPECT_FLOAT_EQ(member->island_mass, 1.475f);
    }
    for (int i = 0; i < 300; ++i)
        rig.tick();
    EXPECT_NEAR(driven.speed, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(root.speed, 3.0f);

    // A reversing gear drives the other way.
    balance_rig reverse;
    torque_network& r = reverse.shaft(3.0f);
    torque_network& d = reverse.shaft();
    reverse.gear(r, d, -2.0f);
    for (int i = 0; i < 300; ++i)
        reverse.tick();
    EXPECT_NEAR(d.speed, -6.0f, 1e-3f);

    // Members' masses weigh their demands against the previous speed of weight 1.
    balance_rig massed;
    torque_network& m = massed.shaft(1.0f);
    c_vehicle_torque_slot& motor = massed.torque_port(m);
    motor.mass = 3.0f;
    motor.demand = 5.0f;
    massed.group.balance_networks();
    EXPECT_FLOAT_EQ(m.inertia, 4.0f);
    EXPECT_FLOAT_EQ(m.speed, 4.0f);
}

TEST(network_balance, gear_loops_run_within_ten_percent_and_jam_beyond)
{
    struct loop_case
    {
        float closing_ratio;
        bool jams;
    };
    for (const loop_case c : {loop_case{1.05f, false}, loop_case{0.95f, false}, loop_case{1.2f, true},
                              loop_case{0.8f, true}})
    {
        SCOPED_TRACE(c.closing_ratio);
        balance_rig rig;
        torque_network& a = rig.shaft(10.0f);
        torque_network& b = rig.shaft();
        torque_network& cc = rig.shaft();
        rig.gear(a, b, 1.0f);
        rig.gear(b, cc, 1.0f);
        rig.gear(cc, a, c.closing_ratio);
        rig.tick();
        if (c.jams)
        {
            // No torque crosses a jammed train, and the added inertia slows every shaft.
            EXPECT_EQ(b.speed, 0.0f);
            EXPECT_EQ(cc.speed, 0.0f);
            EXPECT_LT(a.speed, 2.6f);
        }
        else
        {
            EXPECT_GT(b.speed, 1.0f);
            EXPECT_GT(cc.speed, 0.5f);
            // The idle shafts it drives weigh on it, but less than a jam.
            EXPECT_GT(a.speed, 3.0f);
        }
    }

    // The reach fades by 0.95 a link: a long enough chain stops carrying.
    balance_rig chain;
    std::vector<torque_network*> shafts{&chain.shaft(1.0f)};
    for (int i = 0; i < 140; ++i)
    {
        shafts.push_back(&chain.shaft());
        chain.gear(*shafts[i], *shafts.back(), 1.0f);
    }
    chain.group.balance_networks();
    // 0.95^134 is still above 0.001, 0.95^135 is not.
    EXPECT_GT(shafts[134]->torque_in, 0.0f);
    EXPECT_EQ(shafts[135]->torque_in, 0.0f);
}

TEST(network_balance, electric_stores_pool_and_return_their_charge)
{
    // A large battery lends ten units and takes its share back.
    balance_rig one;
    electric_network& lone = one.wire();
    c_vehicle_electric_slot& big = one.store(lone, 30.0f, 0.5f);
    c_vehicle_electric_slot consumer;
    lone.add_slot(&consumer);
    one.group.balance_networks();
    EXPECT_FLOAT_EQ(lone.pool.weighted_capacity, 10.0f);
    EXPECT_FLOAT_EQ(lone.pool.weighted_charge, 5.0f);
    EXPECT_FLOAT_EQ(big.charge, 0.5f * (1.0f - 10.0f / 30.0f));
    one.group.finish_network_balance();
    EXPECT_FLOAT_EQ(consumer.island_charge, 0.5f);
    EXPECT_FLOAT_EQ(big.island_charge, 0.5f);
    one.group.return_electric_charge();
    EXPECT_FLOAT_EQ(big.charge, 0.5f);
    EXPECT_EQ(lone.active_pool, nullptr);
    // A consumer that takes 2 units moves the level to 0.3; the big store returns a third of it.
    one.group.balance_networks();
    one.group.finish_network_balance();
    lone.active_pool->weighted_charge -= 2.0f;
    one.group.return_electric_charge();
    EXPECT_FLOAT_EQ(big.charge, 0.5f * (2.0f / 3.0f) + 0.3f / 3.0f);

    // Two networks joined through a partner port pool as one.
    balance_rig two;
    electric_network& left = two.wire();
    electric_network& right = two.wire();
    c_vehicle_electric_slot& full = two.store(left, 10.0f, 1.0f);
    c_vehicle_electric_slot& flat = two.store(right, 10.0f, 0.0f);
    c_vehicle_electric_slot bridge;
    left.add_slot(&bridge);
    bridge.partner = &flat;
    two.group.balance_networks();
    EXPECT_EQ(right.active_pool, &left.pool);
    EXPECT_FLOAT_EQ(left.pool.weighted_capacity, 20.0f);
    EXPECT_FLOAT_EQ(left.pool.weighted_charge, 10.0f);
    two.group.finish_network_balance();
    EXPECT_FLOAT_EQ(flat.island_charge, 0.5f);
    mm_physics_scene scene;
    // The end of the container tick returns the pool.
    two.group.wait_tick_tasks(scene);
    EXPECT_FLOAT_EQ(full.charge, 0.5f);
    EXPECT_FLOAT_EQ(flat.charge, 0.5f);
    EXPECT_EQ(left.active_pool, nullptr);
    EXPECT_EQ(right.active_pool, nullptr);

    // A store without capacity stays out and ends at 0; nothing turns NaN.
    balance_rig none;
    electric_network& net = none.wire();
    c_vehicle_electric_slot& hollow = none.store(net, 0.0f, 0.7f);
    c_vehicle_electric_slot& real = none.store(net, 5.0f, 0.4f);
    none.tick();
    EXPECT_EQ(hollow.charge, 0.0f);
    EXPECT_FLOAT_EQ(real.charge, 0.4f);
    EXPECT_FLOAT_EQ(real.island_charge, 0.4f);
    // A network with no store at all hands out level 0.
    balance_rig bare;
    electric_network& unstored = bare.wire();
    c_vehicle_electric_slot lamp;
    unstored.add_slot(&lamp);
    lamp.island_charge = 0.9f;
    bare.group.balance_networks();
    bare.group.finish_network_balance();
    EXPECT_EQ(lamp.island_charge, 0.0f);
    bare.group.return_electric_charge();
}

} // namespace
