/*
 * Runs single jet engine parts, and short chains of them, through their update calls and checks
 * air, heat, speed, damage, thrust and sounds against worked numbers. Parts are made from a shared
 * kind of test definition, placed in a rig with a physics body, and joined by hand through their
 * upstream and downstream lists. A test sets a part's fields directly, calls `update`,
 * `post_update` or `apply_physics`, and reads the same fields back. Game settings and the host
 * role decide much of the outcome, so tests set those they depend on before the first update.
 */
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/generated_sounds_fixture.h"
#include "support/vehicle_block_rig.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

using jet_part = c_scene_vehicle_component_jet_engine;

// A jet part definition of the type with every node a part binds.
std::unique_ptr<component_definition> jet_definition(int32_t part_type, uint32_t flags = 0)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_jet_engine);
    definition->jet_engine_component_type = part_type;
    definition->flags = flags;
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_on_off);
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_number);
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_number);
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_electric);
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_fluid);
    add_test_logic_node(*definition, logic_node_mode_input, logic_node_type_torque);
    for (int i = 0; i < 3; ++i)
        add_test_logic_node(*definition, logic_node_mode_output, logic_node_type_number);
    definition->electric_magnitude = 1.0f;
    // The intake fan test raises this to 1 before it expects a push.
    definition->force_emitter_blade_physics_length = 0.0f;
    return definition;
}

// Links both ways, because speed and damage travel upstream as well as downstream. Only addresses
// are stored, so both parts must stay where they are while linked.
void link(jet_part& upstream, jet_part& downstream)
{
    upstream.next_parts.push_back(&downstream);
    downstream.previous_parts.push_back(&upstream);
}

class jet_engine : public testing::Test
{
protected:
    jet_part* add(const component_definition& definition, int32_t z)
    {
        return rig.add<jet_part>(definition, {0, 0, z});
    }

    // The vertical velocity the nozzle's thrust adds over one physics step, in steps of
    // gravity (10 m/s² against the body's mass).
    float thrust_in_gravity_steps(float air_in, float cut, bool host)
    {
        // Each call has its own host role and its own rig, so the body starts afresh and earlier
        // rows leave no velocity behind.
        scoped_host as_host(host);
        vehicle_block_rig own;
        nozzle_definition->mass = 40.0f;
        jet_part* nozzle = own.add<jet_part>(*nozzle_definition, {0, 0, 0});
        own.enter();
        own.update_args.island_mass = 40.0f;
        nozzle->air_in = air_in;
        nozzle->input_f32.value = cut;
        nozzle->update(own.update_args);
        // The nozzle goes away with the local rig on return, so its remaining air is copied out
        // for the caller.
        kept_air_in = nozzle->air_in;
        // The force is queued now, handed to the body after the next step and acts in the one after.
        own.scene.step();
        const float before = own.body.physics_object->linear_velocity.y;
        own.scene.step();
        const float after = own.body.physics_object->linear_velocity.y;
        // One step of gravity is -10 / 60 m/s, so a body that only falls reads 1, and a push of 8
        // times gravity on top reads 9.
        return (after - before) / (-10.0f / 60.0f);
    }

    // A definition that outlives the rig's blocks.
    component_definition& define(int32_t part_type, uint32_t flags = 0)
    {
        // Each definition has its own heap allocation, so references handed out earlier stay valid
        // when the vector grows.
        definitions.push_back(jet_definition(part_type, flags));
        return *definitions.back();
    }

    scoped_game_settings kept_settings;
    std::unique_ptr<component_definition> nozzle_definition = jet_definition(jet_engine_part_nozzle);
    std::vector<std::unique_ptr<component_definition>> definitions;
    // The sounds outlive the blocks that hold them.
    generated_sounds_fixture sounds;
    // Members are destroyed in reverse order, so the rig must stay below the definitions and the
    // sounds.
    vehicle_block_rig rig;
    float kept_air_in = 0.0f;
};

TEST_F(jet_engine, nozzle_thrust_above_1000_units_of_air_on_the_host)
{
    // Mass 40: a thrust of 3200 pushes as hard as 8 times gravity, downwards along -y.
    struct
    {
        // `gravity_steps` is 1 for gravity plus the thrust. The 100 units above 1000 give 3200,
        // which is 80 per unit of mass or 8 times gravity; a cut of 0.25 leaves 2400, or 6 times.
        // At exactly 1000 there is no thrust and the air stays; above it the air is used up even
        // when the cut is full.
        float air_in, cut;
        bool host;
        float gravity_steps, air_left;
    } rows[] = {
        {1000.0f, 0.0f, true, 1.0f, 1000.0f},
        {1100.0f, 0.0f, true, 1.0f + 8.0f, 0.0f},
        {1100.0f, 1.0f, true, 1.0f, 0.0f},
        {1100.0f, 0.25f, true, 1.0f + 6.0f, 0.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.air_in << " cut " << row.cut << " host " << row.host);
        // The body's damping takes a little off both.
        EXPECT_NEAR(thrust_in_gravity_steps(row.air_in, row.cut, row.host), row.gravity_steps, 0.05f);
        EXPECT_EQ(kept_air_in, row.air_left);
    }
    // Another peer uses up the air but pushes nothing.
    const float without = thrust_in_gravity_steps(1000.0f, 0.0f, false);
    // Compared exactly: off the host, 1100 units must move the body just as 1000 do, which give no
    // thrust.
    EXPECT_EQ(thrust_in_gravity_steps(1100.0f, 0.0f, false), without);
    EXPECT_EQ(kept_air_in, 0.0f);
}

// A sleeping body wakes for a push only when it differs enough from the last push it felt
// awake; the nozzle keeps that push, so a steady thrust into the ground lets the body rest.
TEST_F(jet_engine, nozzle_thrusting_into_the_ground_lets_its_body_sleep_and_keeps_it_asleep)
{
    scoped_host host(true);
    nozzle_definition->mass = 40.0f;
    jet_part* nozzle = add(*nozzle_definition, 0);
    mm_physics_scene_object_box* ground =
        rig.scene.create_box({10.0, -0.5, 10.0}, {5.0f, 0.5f, 5.0f}, 0.0f, 0, 0, false, false);
    // The ground has to be in the scene before the body is placed above it.
    rig.scene.apply_queued_events();
    rig.enter({10.0, 0.5, 10.0});
    rig.update_args.island_mass = 40.0f;
    const btRigidBody& body = *rig.body.physics_object->body;
    const auto asleep = [&] { return body.getActivationState() == ISLAND_SLEEPING; };
    // Each tick the same 100 units of air above 1000 thrust 3200 down, 80 per unit of mass.
    const auto tick = [&] {
        // An update uses the air up, so it is filled again each tick to keep the thrust steady.
        nozzle->air_in = 1100.0f;
        nozzle->update(rig.update_args);
        rig.scene.step();
    };

    // Stops at the first sleeping tick, or gives up after 1200 ticks, which is 20 s at 60 a
    // second.
    for (int i = 0; i < 1200 && !asleep(); ++i)
        tick();
    ASSERT_TRUE(asleep()) << "awake after 20 s of steady thrust";
    // Two more seconds of the same thrust: falling asleep once is not enough, the repeated push
    // must not wake the body either.
    for (int i = 0; i < 120; ++i)
    {
        tick();
        ASSERT_TRUE(asleep()) << "woken by the same thrust at tick " << i;
    }
    rig.scene.destroy_box(ground);
    rig.scene.apply_queued_events();
}

TEST_F(jet_engine, vectoring_nozzle_turns_3_degrees_a_tick_at_full_supply)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    jet_part* nozzle = add(define(jet_engine_part_nozzle, jet_part::flag_vectoring), 0);
    rig.enter();
    nozzle->input_f32_2.value = 1.0f;
    for (int i = 0; i < 59; ++i)
        nozzle->update(rig.update_args);
    // After 59 updates the nozzle stands at 177 degrees, about 0.052 rad short of the half turn,
    // so it just passes this bound; the 60th update completes the 180.
    EXPECT_LT(nozzle->prop_rotation, std::numbers::pi_v<float> - 0.05f);
    nozzle->update(rig.update_args);
    EXPECT_NEAR(nozzle->prop_rotation, std::numbers::pi_v<float>, 1e-5f);
    // Turned half round, the nozzle's rotation about y is a half turn.
    EXPECT_NEAR(nozzle->nozzle_rotation.m[0], -1.0f, 1e-5f);
    // Entries 0 and 8 are the x and z diagonal of the rotation, both cos 180° = -1.
    EXPECT_NEAR(nozzle->nozzle_rotation.m[8], -1.0f, 1e-5f);

    // Without charge it stays where it is.
    game_settings_get_game_mode_settings().infinite_batteries = false;
    // Asking for 0 gives the nozzle somewhere to turn, so standing still shows the missing charge
    // and not a target already reached.
    nozzle->input_f32_2.value = 0.0f;
    nozzle->update(rig.update_args);
    EXPECT_NEAR(nozzle->prop_rotation, std::numbers::pi_v<float>, 1e-5f);
}

TEST_F(jet_engine, turbine_without_air_charges_the_pool_and_slows)
{
    jet_part* turbine = add(define(jet_engine_part_turbine), 0);
    rig.enter();
    EXPECT_TRUE(turbine->electric_port.is_storage);
    EXPECT_EQ(turbine->electric_port.capacity, 0.025f);
    electric_network network;
    network.add_slot(&turbine->electric_port);
    // No network balance runs here, so the test picks the active pool itself before the turbine
    // can charge it.
    network.active_pool = &network.pool;
    turbine->rps = 400.0f;
    turbine->update(rig.update_args);
    // At 400 rps one update puts 8 into the pool and takes 2% off the speed, leaving 392. The
    // output and `rps_prev` both carry the speed after that loss.
    EXPECT_FLOAT_EQ(network.pool.weighted_charge, 8.0f);
    EXPECT_FLOAT_EQ(turbine->rps, 400.0f * 0.98f);
    EXPECT_FLOAT_EQ(turbine->output_f32_3.value, turbine->rps);
    EXPECT_EQ(turbine->rps_prev, turbine->rps);
}

TEST_F(jet_engine, combustor_burns_by_throttle_and_air_and_catches_fire_when_overspun)
{
    game_settings_get_game_mode_settings().infinite_fuel = true;
    game_settings_get_game_mode_settings().engine_overheating = true;
    game_settings_get_difficulty_settings().vehicle_damage = true;
    jet_part* combustor = add(define(jet_engine_part_combustor), 0);
    jet_part* nozzle = add(*nozzle_definition, 1);
    // The nozzle is linked to show at the end that damage reaches a neighbour.
    link(*combustor, *nozzle);
    rig.enter();

    // Air 5 halves the demand of 100 rps: half the ratio, so 1600 × 100 × 0.5 more air.
    combustor->rps = 100.0f;
    combustor->air_in = 5.0f;
    combustor->input_f32.value = 1.0f;
    combustor->update(rig.update_args);
    // 5 + 100 × 0.5 × 1600 = 80005 units of air, and 100 × 0.5 × 0.1 = 5 of heat. The incoming air
    // is used up, and at 100 rps no fire starts.
    EXPECT_FLOAT_EQ(combustor->air_out, 5.0f + 100.0f * 0.5f * 1600.0f);
    EXPECT_FLOAT_EQ(combustor->temp_out, 100.0f * 0.5f * 0.1f);
    EXPECT_EQ(combustor->air_in, 0.0f);
    EXPECT_EQ(combustor->fire, 0);

    // Without fuel it passes air and heat on unchanged.
    game_settings_get_game_mode_settings().infinite_fuel = false;
    combustor->air_in = 7.0f;
    // Cleared so that the values read next come from this update alone.
    combustor->air_out = combustor->temp_out = combustor->temp_in = 0.0f;
    combustor->update(rig.update_args);
    EXPECT_FLOAT_EQ(combustor->air_out, 7.0f);

    // At 201 rps the combustor catches fire though fuel is no longer infinite, and 1 damage lands
    // on it and on the linked nozzle.
    combustor->rps = 201.0f;
    combustor->update(rig.update_args);
    EXPECT_EQ(combustor->fire, 1);
    EXPECT_EQ(combustor->damage, 1u);
    EXPECT_EQ(nozzle->damage, 1u);
}

TEST_F(jet_engine, unpowered_starter_at_rest_only_slows)
{
    jet_part* starter = add(define(jet_engine_part_starter), 0);
    rig.enter();
    // The switch is on but nothing supplies charge, so the starter must not spin up from rest.
    starter->input_bool.value = true;
    starter->rps = 0.0f;
    starter->update(rig.update_args);
    EXPECT_EQ(starter->rps, 0.0f);
    EXPECT_EQ(starter->air_in, 0.0f);
    EXPECT_EQ(starter->air_out, 0.0f);

    starter->rps = 10.0f;
    starter->update(rig.update_args);
    // Compression moves 0.2 × (100 × rps) of air across, which costs speed.
    const float rps = 10.0f * 0.99f;
    // 10 rps drops to 9.9, which moves 9.9 × 100 × 0.2 = 198 units. That costs 198 × 0.0001 =
    // 0.0198 rps and leaves 9.8802. The inlet held nothing, so `air_in` goes down to -198 and is
    // not held at zero.
    const float moved = rps * 100.0f * 0.2f;
    EXPECT_FLOAT_EQ(starter->air_out, moved);
    EXPECT_FLOAT_EQ(starter->air_in, -moved);
    EXPECT_FLOAT_EQ(starter->rps, rps - moved * 1e-4f);
}

TEST_F(jet_engine, speed_averaging_and_air_exchange_between_linked_parts)
{
    auto starter = jet_definition(jet_engine_part_starter);
    struct
    {
        // Unequal speeds average to (12 + 10 + 12) / 3 = 11.33, because the starting part counts
        // twice; equal speeds stay as they are.
        float a, b, expected;
    } rows[] = {{10.0f, 10.0f, 10.0f}, {12.0f, 10.0f, (12.0f + 10.0f + 12.0f) / 3.0f}};
    for (const auto& row : rows)
    {
        // A downstream of B and B upstream of A: the walk comes back to A, which it never marks.
        jet_part a, b;
        a.set_definition(starter.get());
        b.set_definition(starter.get());
        link(a, b);
        a.rps = a.rps_prev = row.a;
        b.rps = b.rps_prev = row.b;
        a.post_update(rig.post_args);
        EXPECT_FLOAT_EQ(a.rps, row.expected);
    }

    // Nozzles pass nothing on.
    auto nozzle_definition_only = jet_definition(jet_engine_part_nozzle);
    jet_part a, nozzle;
    a.set_definition(starter.get());
    nozzle.set_definition(nozzle_definition_only.get());
    link(a, nozzle);
    a.rps = 6.0f;
    // A speed of 100 here would pull A's average far from 6 if the walk counted the nozzle.
    nozzle.rps_prev = 100.0f;
    a.post_update(rig.post_args);
    EXPECT_EQ(a.rps, 6.0f);

    jet_part middle, down_1, down_2;
    link(middle, down_1);
    link(middle, down_2);
    down_1.air_in = 3.0f;
    down_2.air_in = 6.0f;
    // The expected 3 is the mean of the middle part's own 0 and the 3 and 6 at its two downstream
    // inlets. Nothing is linked upstream, so `air_in` stays 0.
    middle.exchange_with_neighbours();
    EXPECT_FLOAT_EQ(middle.air_out, 3.0f);
    EXPECT_EQ(middle.air_in, 0.0f);
}

TEST_F(jet_engine, hot_nozzle_reports_what_its_plume_overlaps)
{
    nozzle_definition->door_up_dist = 1;
    jet_part* nozzle = add(*nozzle_definition, 0);
    rig.enter();
    ASSERT_NE(nozzle->plume_ghost, nullptr);
    const mm_vec3_f64 at = math_mat4_f64_translation(rig.body.physics_object->transform);
    // A box in the plume, which reaches 3.8 m up from the nozzle.
    mm_physics_scene_object_box* box =
        rig.scene.create_box({at.x, at.y + 2.5, at.z}, {0.5f, 0.5f, 0.5f}, 0.0f, 256, 0xFFFFFFFFu, false, false);
    rig.scene.apply_queued_events();
    // The step lets the scene find the overlap before the nozzle asks for it.
    rig.scene.step();

    // The box already overlaps the plume, but a nozzle without heat reports no contact.
    nozzle->temp_out = 0.0f;
    nozzle->apply_physics(rig.scene, rig.body.physics_object, rig.body.center_of_mass);
    EXPECT_TRUE(nozzle->plume_contacts.empty());

    nozzle->temp_out = 1.0f;
    nozzle->input_f32.value = 1.0f;
    nozzle->apply_physics(rig.scene, rig.body.physics_object, rig.body.center_of_mass);
    // Must stop on an empty list, since the loop below would then pass without checking anything.
    // Each contact has to be the box, so the nozzle's own body may not appear.
    ASSERT_FALSE(nozzle->plume_contacts.empty());
    for (const jet_plume_contact& contact : nozzle->plume_contacts)
    {
        EXPECT_EQ(contact.object, box);
        EXPECT_FLOAT_EQ(contact.heat, 5.0f);
    }
    rig.scene.destroy_box(box);
}

TEST_F(jet_engine, submerged_spinning_intake_damages_the_engine_once)
{
    game_settings_get_difficulty_settings().vehicle_damage = true;
    jet_part* intake = add(define(jet_engine_part_intake), 0);
    jet_part* starter = add(define(jet_engine_part_starter), 1);
    jet_part* nozzle = add(*nozzle_definition, 2);
    link(*intake, *starter);
    link(*starter, *nozzle);
    rig.enter();
    // Puts the whole rig far under water.
    rig.world.ocean.sea_height = 100.0;

    intake->rps = 10.0f;
    intake->update(rig.update_args);
    // Each update under water keeps 0.8 of the speed: 10 to 8, then 8 to 6.4. The first one also
    // damages all three linked parts, though only the intake is updated.
    EXPECT_FLOAT_EQ(intake->rps, 8.0f);
    for (const jet_part* part : {intake, starter, nozzle})
        EXPECT_GE(part->damage, 1u);

    // Already damaged, the intake spreads nothing more; it keeps losing speed under water.
    starter->damage = 0;
    intake->update(rig.update_args);
    EXPECT_EQ(starter->damage, 0u);
    EXPECT_FLOAT_EQ(intake->rps, 8.0f * 0.8f);
}

TEST_F(jet_engine, intake_fan_pushes_and_a_strong_field_slows_it)
{
    scoped_host host(true);
    game_settings_get_difficulty_settings().vehicle_damage = true;
    component_definition& fan = define(jet_engine_part_intake);
    fan.force_emitter_blade_physics_length = 1.0f;
    jet_part* intake = add(fan, 0);
    rig.enter();
    rig.world.sources.field_intensity = 0.5f;
    intake->rps = 15.0f;
    intake->update(rig.update_args);
    // The normal loss comes first, 10 × 0.1 / 60 = 0.0167 rps, leaving 14.983. The field of 0.5
    // then multiplies by 0.5 to the power 0.1, about 0.933, which gives about 13.98.
    const float spun_down = 15.0f - 10.0f * 0.1f / 60.0f;
    EXPECT_FLOAT_EQ(intake->rps, spun_down * std::pow(0.5f, 0.1f));
    EXPECT_FLOAT_EQ(intake->output_f32_2.value, intake->rps);
    // The blade turns by the speed held before both losses: 15 × 5 / 60 = 1.25.
    EXPECT_FLOAT_EQ(intake->prop_rotation, 15.0f * 5.0f / 60.0f);

    // The fan's push, clamped to 100 per unit of island mass, lifts the body against gravity.
    rig.scene.step();
    const float before = rig.body.physics_object->linear_velocity.y;
    rig.scene.step();
    EXPECT_GT(rig.body.physics_object->linear_velocity.y, before);

    // Inside a compartment the intake does nothing at all.
    c_vehicle_compartment inside;
    intake->compartment = &inside;
    const float kept = intake->rps;
    intake->update(rig.update_args);
    EXPECT_EQ(intake->rps, kept);
    // `inside` is a local that ends with this test while the intake lives on in the rig, so the
    // pointer is cleared first.
    intake->compartment = nullptr;
}

TEST_F(jet_engine, saved_state_with_only_rps_reads_back_zeros)
{
    jet_part* part = add(define(jet_engine_part_combustor), 0);
    // Every field starts at a value other than zero, so a read that skipped missing attributes
    // would leave a 4 behind.
    part->air_in = part->air_out = part->temp_in = part->temp_out = 4.0f;
    part->rps_prev = part->prop_rotation = 4.0f;
    part->fire = 1;
    ASSERT_TRUE(read_component_xml(*part, R"(<c rps="8"/>)", test_all_flags));
    EXPECT_EQ(part->rps, 8.0f);
    for (float value : {part->air_in, part->air_out, part->temp_in, part->temp_out, part->rps_prev,
                        part->prop_rotation})
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(part->fire, 0);

    // Written back, the state holds only what is not zero.
    const std::string xml = component_xml(*part, test_all_flags);
    // The space and the equals sign match the whole attribute name, so `rps_prev` cannot pass for
    // it.
    EXPECT_NE(xml.find(" rps="), std::string::npos) << xml;
    EXPECT_EQ(xml.find("air_in"), std::string::npos) << xml;
}

TEST_F(jet_engine, error_lines_name_the_power_and_the_switch)
{
    jet_part* starter = add(define(jet_engine_part_starter), 0);
    // One line for each missing connection, power before switch, and connecting a node removes its
    // line. The number, fluid and torque nodes stay unconnected to the end without causing an
    // error.
    EXPECT_STREQ(starter->get_error_text().c_str(), "Electric not connected\nMissing Input");
    starter->set_node_connected(0, 0, 0, logic_node_type_electric, true);
    EXPECT_STREQ(starter->get_error_text().c_str(), "Missing Input");
    starter->set_node_connected(0, 0, 0, logic_node_type_on_off, true);
    EXPECT_FALSE(starter->has_error());
}

TEST_F(jet_engine, walks_over_a_chain_of_100000_parts)
{
    auto starter = jet_definition(jet_engine_part_starter);
    constexpr uint32_t length = 100000;
    // Sized in full before linking, because the links hold addresses of elements and growth would
    // move them.
    std::vector<jet_part> chain(length);
    for (uint32_t i = 0; i < length; ++i)
    {
        chain[i].set_definition(starter.get());
        chain[i].rps_prev = 1.0f;
        if (i > 0)
            link(chain[i - 1], chain[i]);
    }
    float sum = 0.0f;
    uint32_t count = 0;
    // A walk that called itself for each part would go 100000 calls deep here, so the walks have
    // to work without such recursion.
    jet_part::sum_connected_rps(chain[0], sum, count);
    // Every other part once, and the start again through its neighbour's upstream link.
    EXPECT_EQ(count, length);
    // Starts in the middle, so the damage must travel both upstream and downstream to reach the
    // two ends.
    chain[length / 2].spread_damage(3);
    EXPECT_EQ(chain[0].damage, 3u);
    EXPECT_EQ(chain[length - 1].damage, 3u);
}

TEST_F(jet_engine, starter_sounds_start_then_loop_then_end)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    jet_part* starter = add(define(jet_engine_part_starter), 0);
    rig.enter();
    starter->assign_sounds(sounds.bank, sounds.files);
    // The files are assigned and the pool attached before the first update that switches the
    // starter on.
    starter->attach_runtime(&sounds.pool);

    starter->input_bool.value = true;
    starter->update(rig.update_args);
    EXPECT_EQ(starter->sounds.get().state, 1u);
    EXPECT_TRUE(starter->sounds.get().a.holds_file(mm_string("audio/fx4/jet_starter_start.ogg")));
    // Stops here if the loop sound is missing, since the next lines read through its handle. The
    // loop is started together with the start sound, but silent.
    ASSERT_TRUE(starter->sounds.get().b.holds_file(mm_string("audio/fx4/jet_starter_loop.ogg")));
    EXPECT_EQ(starter->sounds.get().b.get()->gain, 0.0f);
    EXPECT_EQ(starter->sounds.get().b.get()->looping, 1);

    // The loop comes in as the start sound plays.
    for (int i = 0; i < 30; ++i)
    {
        sounds.pool.update();
        starter->update(rig.update_args);
    }
    EXPECT_GT(starter->sounds.get().b.get()->gain, 0.0f);

    starter->input_bool.value = false;
    // Switching off drops the loop and brings in the end sound within a single update; the loop
    // must not be left among the pool's pending sounds either.
    starter->update(rig.update_args);
    EXPECT_EQ(starter->sounds.get().state, 0u);
    EXPECT_FALSE(starter->sounds.get().b.holds_sound());
    EXPECT_TRUE(starter->sounds.get().d.holds_file(mm_string("audio/fx4/jet_starter_end.ogg")));
    for (const c_audio_positional_sound_handle& pending : sounds.pool.pending)
        EXPECT_NE(std::string(pending.get()->sound.file_name.c_str()), "audio/fx4/jet_starter_loop.ogg");
    // Undoes the attach while the pool still exists.
    starter->detach_runtime();
}

} // namespace
