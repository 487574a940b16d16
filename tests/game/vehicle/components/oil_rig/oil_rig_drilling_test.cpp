#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/physics/mm_physics_constraint.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/c_vehicle_world_spray_effect.h"

#include "support/component_records.h"
#include "support/oil_rig_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace
{

mm_vec3_f64 above(const mm_vec3_f64& a, double s)
{
    return {a.x, a.y + s, a.z};
}

// A well head anchored by its saved state (its anchor made again on the first tick) with
// its input on.
class well_head_test : public oil_rig_test
{
protected:
    oil_rig* add_anchored_well()
    {
        oil_rig* well = add("oil_rig_well_head");
        enter();
        well->input_on_off.value = true;
        well->well_head_anchored = true;
        well->well_head_constraint_transform = rig.body.physics_object->get_transform();
        return well;
    }

    // The block's origin voxel in the world, from which its probes and bore are measured.
    mm_vec3_f64 block_origin(const oil_rig& part) const
    {
        return math_mat4_f64_translation(part.get_block_transform(rig.body.physics_object, rig.body.center_of_mass));
    }

    // Whether a well head leaning by `lean` about x over static ground 3.5 m below its
    // base anchors.
    bool anchors_when_leaning(double lean)
    {
        oil_rig* well = add("oil_rig_well_head");
        enter();
        mm_mat4_f64 turned = math_mat4_f64_make_rotation_x(lean);
        math_mat4_f64_translation(turned) = math_mat4_f64_translation(rig.body.physics_object->get_transform());
        rig.scene.set_transform(rig.body.physics_object, turned);
        // Ground laid along the block's base, so that only the lean differs.
        const mm_mat4_f64 t = well->get_block_transform(rig.body.physics_object, rig.body.center_of_mass);
        const mm_vec3_f64 under = math_mat4_f64_transform_point(t, {0.0, -4.0, 0.0});
        ground = rig.scene.create_box(under, {20.0f, 0.5f, 20.0f}, 0.0f, 1, 0xFF, false, false);
        mm_mat4_f64 laid = math_mat4_f64_make_rotation_x(lean);
        math_mat4_f64_translation(laid) = under;
        rig.scene.set_transform(ground, laid);
        rig.scene.apply_queued_events();
        well->input_on_off.value = true;
        tick();
        return well->well_head_anchored;
    }

    ~well_head_test() override
    {
        if (ground != nullptr)
            rig.scene.destroy_box(ground);
        rig.scene.apply_queued_events();
    }

    mm_physics_scene_object_box* ground = nullptr;
};

} // namespace

// At 0.1 turns a second the driver is silent; at 1 its drone plays at pitch 0.56. Its loops
// are made when the runtime attaches it: a part never attached nor ticked keeps none.
TEST_F(oil_rig_test, a_driver_drones_above_a_fifth_of_a_turn_a_second)
{
    EXPECT_FALSE(make_component<oil_rig>(*load("oil_rig_drill_driver"))->keeps_sounds());
    oil_rig* driver = add("oil_rig_drill_driver");
    EXPECT_TRUE(driver->keeps_sounds());
    enter();
    ASSERT_NE(driver->sounds().drill_spin_sound.definition, nullptr);
    for (int i = 0; i < 5; ++i)
    {
        driver->rps = 0.1f;
        tick();
    }
    EXPECT_EQ(driver->sounds().drill_spin_sound.state, looped_state_idle);
    for (int i = 0; i < 5; ++i)
    {
        driver->rps = 1.0f;
        tick();
    }
    EXPECT_NE(driver->sounds().drill_spin_sound.state, looped_state_idle);
    EXPECT_NEAR(driver->sounds().drill_spin_sound.pitch, 0.56f, 1e-6f);
    EXPECT_EQ(driver->get_attachment_kind(), 2u);
}

// Alone the driver keeps 0.99 of its speed a tick, 0.9 while damaged, and turns its head.
TEST_F(oil_rig_test, a_driver_without_string_or_shaft_slows_by_a_hundredth_a_tick)
{
    oil_rig* driver = add("oil_rig_drill_driver");
    enter();
    driver->rps = 1.0f;
    tick();
    EXPECT_FLOAT_EQ(driver->rps, 0.99f);
    EXPECT_FLOAT_EQ(driver->output_float.value, 0.99f);
    EXPECT_NEAR(driver->spin_angle, 0.99f * 2.0f * std::numbers::pi_v<float> / 60.0f, 1e-6f);
    driver->damage = 1;
    tick();
    EXPECT_FLOAT_EQ(driver->rps, 0.99f * 0.9f);
    driver->rps = 7.0f;
    driver->damage = 0;
    tick();
    EXPECT_FLOAT_EQ(driver->rps, 5.0f);
}

// A driver holding a string sets its spin to the driver's speed when the string turns
// faster, and takes the string's speed when it turns slower.
TEST_F(oil_rig_test, a_driver_and_its_string_turn_together)
{
    oil_rig* driver = add("oil_rig_drill_driver");
    enter();
    driver->input_on_off.value = true;
    const string_handle string = add_string(1, hold_point(*driver), up);
    tick();
    ASSERT_EQ(driver->held_string, string);
    rig.scene.set_angular_velocity(string->body, {0.0f, 4.0f, 0.0f});
    driver->rps = 1.0f;
    tick();
    EXPECT_NEAR(string->body->get_angular_velocity().y, 1.0f, 1e-6f);
    rig.scene.set_angular_velocity(string->body, {0.0f, 0.5f, 0.0f});
    tick();
    EXPECT_FLOAT_EQ(driver->rps, 0.5f * 0.99f);
}

// A string turning at 10 rad/s with slurry in the circuit deepens the bore 0.001 m a tick
// (0.06 m a second) at drill speed 1 and ten times that at 10, trading slurry for
// saturated slurry; at 0.4 rad/s, or with 0.04 slurry, nothing is drilled.
TEST_F(well_head_test, a_turning_string_with_slurry_drills_the_bore)
{
    oil_rig* well = add_anchored_well();
    const string_handle string = add_string(3, above(hold_point(*well), 3.0), up);
    tick();
    ASSERT_EQ(well->held_string, string);
    EXPECT_NE(well->anchor_joint, nullptr);
    well->circulation.vol[oil_rig::fluid_slurry] = 4.0f;
    well->circulation.update_total();

    rig.scene.set_angular_velocity(string->body, {0.0f, 10.0f, 0.0f});
    tick();
    EXPECT_NEAR(well->well_head_bore_depth, 0.001f, 1e-7f);
    EXPECT_NEAR(well->circulation.vol[oil_rig::fluid_slurry], 3.95f, 1e-6f);
    EXPECT_NEAR(well->circulation.vol[oil_rig::fluid_saturated_slurry], 0.05f, 1e-6f);
    tick(59);
    EXPECT_NEAR(well->well_head_bore_depth, 0.06f, 1e-5f);
    EXPECT_FLOAT_EQ(well->output_float_2.value, well->well_head_bore_depth);
    EXPECT_NEAR(well->output_float.value, 12.0f - 0.25f - 2.0f, 1e-3f);

    well->drill_speed = 10.0f;
    const float before = well->well_head_bore_depth;
    well->circulation.vol[oil_rig::fluid_slurry] = 1.0f;
    tick();
    EXPECT_NEAR(well->well_head_bore_depth - before, 0.01f, 1e-6f);

    rig.scene.set_angular_velocity(string->body, {0.0f, 0.4f, 0.0f});
    const float still = well->well_head_bore_depth;
    tick();
    EXPECT_EQ(well->well_head_bore_depth, still);
    rig.scene.set_angular_velocity(string->body, {0.0f, 10.0f, 0.0f});
    well->circulation.vol[oil_rig::fluid_slurry] = 0.04f;
    tick();
    EXPECT_EQ(well->well_head_bore_depth, still);
    EXPECT_FLOAT_EQ(well->circulation.vol[oil_rig::fluid_slurry], 0.04f);
}

// An empty reservoir of 100 gains 5, then 5 % of what is still free each tick, until the
// deposit has given all it had.
TEST_F(well_head_test, the_reservoir_fills_by_a_twentieth_of_its_free_space_while_the_deposit_lasts)
{
    oil_rig* well = add("oil_rig_well_head");
    enter();
    auto deposit = std::make_unique<flat_world_sources::oil_deposit>();
    deposit->position = block_origin(*well);
    deposit->radius = 5.0;
    deposit->deposit.amount = 12.0f;
    deposit->deposit.capacity = 100.0f;
    vehicle_world_oil_deposit* held = &deposit->deposit;
    rig.world.sources.oil_deposits.push_back(std::move(deposit));
    tick();
    EXPECT_FLOAT_EQ(well->reservoir.vol[oil_rig::fluid_oil], 5.0f);
    EXPECT_FLOAT_EQ(held->amount, 7.0f);
    tick();
    EXPECT_FLOAT_EQ(well->reservoir.vol[oil_rig::fluid_oil], 9.75f);
    tick();
    EXPECT_FLOAT_EQ(well->reservoir.vol[oil_rig::fluid_oil], 12.0f);
    EXPECT_FLOAT_EQ(well->reservoir.vol_total, 12.0f);
    tick(3);
    EXPECT_FLOAT_EQ(well->reservoir.vol[oil_rig::fluid_oil], 12.0f);
    EXPECT_EQ(well->oil_deposit, nullptr);
}

// A deposit 98 % full makes the swivel at the string's top gush (g = 1/3) with the strike
// sound; at 97 % there is no gusher.
TEST_F(well_head_test, a_nearly_full_deposit_makes_the_swivel_gush)
{
    oil_rig* well = add("oil_rig_well_head");
    oil_rig* swivel = add("oil_rig_drill_swivel", {0, 32, 0});
    enter();
    well->input_on_off.value = true;
    well->well_head_anchored = true;
    well->well_head_constraint_transform = rig.body.physics_object->get_transform();
    // The strip goes into the body's spray.
    rig.body.jets = rig.world.particles.create_spray_effect();
    swivel->input_on_off.value = true;
    const mm_vec3_f64 top = hold_point(*swivel);
    const string_handle string = add_string(1, above(top, -5.0), up);
    well->reservoir.vol[oil_rig::fluid_oil] = 100.0f;
    well->reservoir.update_total();
    auto deposit = std::make_unique<flat_world_sources::oil_deposit>();
    deposit->position = block_origin(*well);
    deposit->radius = 5.0;
    deposit->deposit.amount = 97.0f;
    deposit->deposit.capacity = 100.0f;
    vehicle_world_oil_deposit* held = &deposit->deposit;
    rig.world.sources.oil_deposits.push_back(std::move(deposit));
    tick();
    ASSERT_EQ(well->held_string, string);
    ASSERT_EQ(swivel->held_string, string);
    EXPECT_EQ(string->first_end, well);
    EXPECT_EQ(string->second_end, swivel);
    EXPECT_TRUE(well->end_mark);
    EXPECT_EQ(swivel->gusher.get(), nullptr);

    held->amount = 98.0f;
    tick();
    ASSERT_NE(swivel->gusher.get(), nullptr);
    EXPECT_NE(swivel->sounds().strike_sound.state, looped_state_idle);
    auto* spray = static_cast<flat_world_spray*>(rig.body.jets.get());
    ASSERT_EQ(spray->jet_points.size(), 1u);
    EXPECT_NEAR(spray->jet_points[0].value, 1.0f, 1e-5f);
    EXPECT_LT(spray->jet_points[0].velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(held->amount, 97.0f);
    tick();
    EXPECT_EQ(swivel->gusher.get(), nullptr);
    EXPECT_EQ(spray->jet_points.size(), 1u);
}

// Anchoring needs the well head upright (leaning under 30 degrees) over static ground: it
// is pinned to the world by a fixed joint, tells every peer with the latch sound, and
// keeps the frame it was pinned at.
TEST_F(well_head_test, an_upright_well_head_anchors_to_static_ground)
{
    EXPECT_TRUE(anchors_when_leaning(0.0));
    oil_rig* well = parts[0];
    ASSERT_NE(well->anchor_joint, nullptr);
    EXPECT_EQ(well->anchor_joint->object_b, rig.scene.anchor);
    EXPECT_FALSE(math_mat4_f64_not_equal(well->well_head_constraint_transform,
                                         rig.body.physics_object->get_transform()));
    EXPECT_TRUE(well->output_on_off.value);
    EXPECT_EQ(events_of_kind(158), 1u);
    // Its input off lifts the anchor.
    well->input_on_off.value = false;
    tick();
    EXPECT_FALSE(well->well_head_anchored);
    EXPECT_EQ(well->anchor_joint, nullptr);
    EXPECT_EQ(events_of_kind(158), 2u);
}

TEST_F(well_head_test, a_well_head_leaning_31_degrees_does_not_anchor)
{
    EXPECT_FALSE(anchors_when_leaning(31.0 * std::numbers::pi / 180.0));
    EXPECT_EQ(parts[0]->anchor_joint, nullptr);
    EXPECT_EQ(events_of_kind(158), 0u);
}

TEST_F(well_head_test, a_well_head_leaning_29_degrees_anchors)
{
    EXPECT_TRUE(anchors_when_leaning(29.0 * std::numbers::pi / 180.0));
}

// Anchored with its string's lower end 2.5 m below, the well head ignores its input going
// off; with the end 1.5 m below it lets go of the string and lifts anchor.
TEST_F(well_head_test, a_well_head_stays_anchored_while_its_string_reaches_below_two_metres)
{
    oil_rig* well = add_anchored_well();
    const mm_vec3_f64 origin = block_origin(*well);
    const string_handle string = add_string(1, above(origin, -2.5 + 5.0), up);
    tick();
    ASSERT_EQ(well->held_string, string);
    const size_t events_before = rod_events().size();
    well->input_on_off.value = false;
    tick(3);
    EXPECT_TRUE(well->well_head_anchored);
    EXPECT_EQ(well->held_string, string);
    EXPECT_EQ(rod_events().size(), events_before);

    mm_mat4_f64 raised = string->body->get_transform();
    math_mat4_f64_translation(raised) = above(origin, -1.5 + 5.0);
    rig.scene.set_transform(string->body, raised);
    rig.scene.apply_queued_events();
    record_ends(*string);
    tick();
    EXPECT_FALSE(well->well_head_anchored);
    EXPECT_EQ(well->held_string, nullptr);
    ASSERT_EQ(rod_events().size(), events_before + 1);
    EXPECT_EQ(rod_events().back()->value_a, 2u);
}

namespace
{

// A swivel and a well head holding the two ends of one string, the swivel's ports in
// fluid networks the group balances each tick.
class swivel_circuit_test : public well_head_test
{
protected:
    void join_ends()
    {
        well = add("oil_rig_well_head");
        swivel = add("oil_rig_drill_swivel", {0, 32, 0});
        enter();
        well->input_on_off.value = true;
        well->well_head_anchored = true;
        well->well_head_constraint_transform = rig.body.physics_object->get_transform();
        swivel->input_on_off.value = true;
        add_string(1, above(hold_point(*swivel), -5.0), up);
        tick();
        ASSERT_EQ(swivel->held_string, well->held_string);
        ASSERT_NE(swivel->held_string, nullptr);
    }

    fluid_network* fill(c_vehicle_fluid_slot& port, uint32_t type, float amount)
    {
        auto* network = new fluid_network();
        group.fluid_networks.push_back_owned(network);
        network->add_slot(&port);
        network->volume.vol[type] = amount;
        network->volume.update_total();
        return network;
    }

    void run(uint32_t ticks)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            group.balance_networks();
            tick();
        }
    }

    ~swivel_circuit_test() override
    {
        // The networks go before the parts' ports.
        for (oil_rig* part : parts)
            part->detach_slot_networks();
    }

    c_scene_vehicle_group group;
    oil_rig* well = nullptr;
    oil_rig* swivel = nullptr;
};

} // namespace

// Slurry fed into the swivel's first port goes down into the well head's circuit, never
// beyond its capacity, and nothing is lost on the way.
TEST_F(swivel_circuit_test, the_swivel_sends_fluid_down_into_the_well_heads_circuit)
{
    join_ends();
    fluid_network* feed = fill(swivel->fluid, oil_rig::fluid_slurry, 8.0f);
    run(600);
    EXPECT_GT(well->circulation.vol[oil_rig::fluid_slurry], 0.5f);
    EXPECT_LE(well->circulation.vol_total, well->circulation_capacity + 1e-4f);
    EXPECT_NEAR(feed->volume.vol[oil_rig::fluid_slurry] + well->circulation.vol[oil_rig::fluid_slurry], 8.0f, 1e-3f);
}

// A pumpjack on the swivel's coupling draws oil from the reservoir until it holds what its
// stroke makes room for (half of 10 at the middle of its travel).
TEST_F(swivel_circuit_test, a_coupled_pumpjack_draws_the_reservoirs_oil_as_its_stroke_allows)
{
    join_ends();
    definitions.push_back(load("multibody_pumpjack_a"));
    auto pumpjack = make_component<c_scene_vehicle_component_multibody>(*definitions.back());
    ASSERT_NE(pumpjack, nullptr);
    ASSERT_NE(pumpjack->coupling.definition, nullptr);
    swivel->swivel_coupling.partner = pumpjack.get();
    well->reservoir.vol[oil_rig::fluid_oil] = 8.0f;
    well->reservoir.update_total();
    tick();
    EXPECT_FLOAT_EQ(pumpjack->contained_volume.vol[oil_rig::fluid_oil], 5.0f);
    EXPECT_FLOAT_EQ(pumpjack->contained_volume.vol_total, 5.0f);
    EXPECT_FLOAT_EQ(well->reservoir.vol[oil_rig::fluid_oil], 3.0f);
    tick();
    EXPECT_FLOAT_EQ(well->reservoir.vol_total, 3.0f);
    swivel->swivel_coupling.partner = nullptr;
}

// Without a well head at the string's other end the swivel is a plain one-way passage.
TEST_F(oil_rig_test, a_swivel_alone_passes_fluid_from_its_first_port_to_its_second)
{
    oil_rig* swivel = add("oil_rig_drill_swivel");
    enter();
    c_scene_vehicle_group group;
    auto* in = new fluid_network();
    auto* out = new fluid_network();
    group.fluid_networks.push_back_owned(in);
    group.fluid_networks.push_back_owned(out);
    in->add_slot(&swivel->fluid);
    out->add_slot(&swivel->fluid_2);
    in->volume.vol[0] = 0.3f;
    in->volume.update_total();
    out->volume.vol[0] = 0.9f;
    out->volume.update_total();
    for (int i = 0; i < 300; ++i)
    {
        group.balance_networks();
        tick();
    }
    EXPECT_FLOAT_EQ(in->volume.vol_total, 0.3f);
    EXPECT_FLOAT_EQ(out->volume.vol_total, 0.9f);
    in->volume.vol[0] = 2.0f;
    in->volume.update_total();
    for (int i = 0; i < 300; ++i)
    {
        group.balance_networks();
        tick();
    }
    EXPECT_LT(in->volume.vol_total, 2.0f);
    EXPECT_NEAR(in->volume.vol_total + out->volume.vol_total, 2.9f, 1e-4f);
    swivel->detach_slot_networks();
}
