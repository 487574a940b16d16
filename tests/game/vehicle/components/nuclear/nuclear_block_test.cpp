/*
 * Ticks generated reactor parts (a housing, a fuel rod and control rods) and checks their
 * reaction, heat, damage and saved state. An update works out react_next from react and
 * post_update then makes it current, so the two calls have to alternate. A rod on its own advances
 * its own reaction, while in a housing the housing's update does so for the rod that is its
 * partner. Heat, radiation and noise go out to the flat world's source lists, where the tests
 * count them. The definitions, the world and the sound pool belong to the fixture, so they outlive
 * the parts made inside a test.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/flat_world.h"
#include "support/generated_definitions.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using nuclear = c_scene_vehicle_component_nuclear;

// The generated reactor parts ticked in a flat world, their sounds in a positional pool on
// the null audio device.
class reactor_parts : public test_generated_definitions
{
protected:
    // The definitions are checked before anything else is set up, because make dereferences them.
    // A failed ASSERT here ends SetUp and the test body does not run.
    void SetUp() override
    {
        housing_definition = load("nuclear_reactor_housing");
        rod_definition = load("steam_nuclear_fuel_rod");
        control_definition = load("steam_nuclear_control_rod");
        ASSERT_NE(housing_definition, nullptr);
        ASSERT_NE(rod_definition, nullptr);
        ASSERT_NE(control_definition, nullptr);
        pool.init(audio);
        args.world = &world.services;
    }

    std::unique_ptr<nuclear> make(const std::unique_ptr<component_definition>& definition)
    {
        auto made = make_component<nuclear>(*definition);
        EXPECT_NE(made, nullptr);
        return made;
    }

    // The clock moves on last, so update and post_update of one tick see the same tick number.
    void tick(nuclear& part, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            part.update(args);
            part.post_update(post);
            ++world.clock.ticks;
        }
    }

    scoped_game_settings kept_settings;
    std::unique_ptr<component_definition> housing_definition;
    std::unique_ptr<component_definition> rod_definition;
    std::unique_ptr<component_definition> control_definition;
    flat_world world;
    c_audio_positional_manager pool;
    // Holds a pointer into world, set in SetUp, so world has to live at least as long as these
    // arguments are in use.
    vehicle_component_update_args args;
    vehicle_component_post_update_args post;
};

// All three parts are the same class and are told apart by their definitions. The housing and the
// control rod have four couplings each; the fuel rod has none.
TEST_F(reactor_parts, kinds_ports_and_couplings)
{
    auto housing = make(housing_definition);
    auto rod = make(rod_definition);
    auto control = make(control_definition);
    EXPECT_EQ(housing->get_nuclear_kind(), nuclear::kind_reactor);
    EXPECT_EQ(rod->get_nuclear_kind(), nuclear::kind_fuel_rod);
    EXPECT_EQ(control->get_nuclear_kind(), nuclear::kind_control_rod);
    ASSERT_EQ(housing->get_coupling_count(), 4u);
    ASSERT_EQ(control->get_coupling_count(), 4u);
    EXPECT_EQ(rod->get_coupling_count(), 0u);
    const char* sides[] = {"x+", "x-", "z+", "z-"};
    // The order of the couplings is fixed as x+, x-, z+, z-, so an index stands for a side. The
    // housing test further down fills them by index.
    for (uint32_t i = 0; i < 4; ++i)
    {
        ASSERT_NE(housing->get_coupling(i)->definition, nullptr) << sides[i];
        EXPECT_EQ(housing->get_coupling(i)->definition->coupling_name, mm_string(sides[i]));
    }
    EXPECT_NE(housing->switch_input.node, nullptr);
    EXPECT_NE(control->number_input.node, nullptr);
    EXPECT_TRUE(rod->is_drawn_dynamically());
    EXPECT_FALSE(housing->is_drawn_dynamically());
    EXPECT_NE(rod_definition->find_sfx_definition(mm_string("nuclear")), nullptr);
    EXPECT_NE(rod_definition->find_sfx_definition(mm_string("connector")), nullptr);
}

// A loose rod of full fuel: 0.0001 after one tick, then rising; its own decay of 0.999 a
// tick holds it at f × 0.001 ÷ 0.001999 (half of a tenth of its fuel). It heats by a tenth
// of its reaction a tick, warms the world and radiates once the reaction is above 0.001.
TEST_F(reactor_parts, a_loose_rod_reacts_toward_a_tenth_of_its_fuel)
{
    auto rod = make(rod_definition);
    rod->fuel_factor = 1.0f;
    tick(*rod);
    EXPECT_NEAR(rod->react_next, 0.0001f, 1e-8f);
    EXPECT_NEAR(rod->temperature, 20.0f + 0.00001f, 1e-5f);
    // The heat volume is there from the first tick, but a reaction of 0.0001 is still under the
    // 0.001 that radiation needs.
    EXPECT_EQ(world.sources.heat_volumes.size(), 1u);
    EXPECT_EQ(world.sources.radiation_sources.size(), 0u);
    float last = rod->react_next;
    for (int i = 0; i < 50; ++i)
    {
        tick(*rod, 100);
        EXPECT_GT(rod->react_next, last);
        last = rod->react_next;
    }
    // This comes to about 0.05. The gap shrinks by a factor of 0.998001 a tick, so after 5001
    // ticks less than a ten-thousandth of it is left, well inside the tolerance.
    EXPECT_NEAR(rod->react_next, 0.1f * 0.001f / 0.001999f, 1e-4f);
    ASSERT_EQ(world.sources.radiation_sources.size(), 1u);
    EXPECT_FLOAT_EQ(world.sources.radiation_sources[0].get()->strength, rod->react_next * 0.1f);
    // Warm above 50 degrees: a sphere of temperature ÷ 100 metres.
    rod->temperature = 450.0f;
    tick(*rod);
    // At about 450 degrees the size is 4.5 metres, the heat 0.45 and the temperature (450 - 50) ÷
    // 4 = 100. The checks use the rod's temperature after the tick, because the tick itself
    // changes it.
    const c_heat_volume& heat = *rod->heat_volume.get();
    EXPECT_NEAR(heat.size.x, rod->temperature * 0.01f, 1e-3f);
    EXPECT_NEAR(heat.heat, rod->temperature * 0.001f, 1e-4f);
    EXPECT_NEAR(heat.temperature, (rod->temperature - 50.0f) * 0.25f, 1e-2f);
    EXPECT_GT(rod->get_glow(), 0.0f);
    rod->temperature = 40.0f;
    EXPECT_EQ(rod->get_glow(), 0.0f);
}

// The rod moves toward its input by 0.005 a tick, so the full travel takes 1 ÷ 0.005 = 200 ticks.
// Its motor sound runs for as long as it moves.
TEST_F(reactor_parts, a_control_rod_travels_in_200_ticks_and_its_motor_stops)
{
    auto control = make(control_definition);
    // The looped sound plays through this pool, so the part is attached before the first tick.
    control->attach_runtime(&pool);
    ASSERT_NE(control->loop_sound.get().definition, nullptr);
    control->number_input.value = 1.0f;
    tick(*control);
    EXPECT_FLOAT_EQ(control->insert, 0.005f);
    EXPECT_NE(control->loop_sound.get().state, looped_state_idle);
    tick(*control, 199);
    EXPECT_NEAR(control->insert, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(control->number_output_1.value, control->insert);
    // The rod has arrived, so two more ticks must be enough for the motor to notice. The sound may
    // still be fading out or be silent already, and either will do.
    tick(*control, 2);
    EXPECT_TRUE(control->loop_sound.get().state == looped_state_end || control->loop_sound.get().state == looped_state_idle);
    // The input now asks for the opposite end, so an undamaged rod would move by 0.005 in the next
    // tick.
    control->set_damage(1);
    control->number_input.value = 0.0f;
    const float held = control->insert;
    tick(*control);
    EXPECT_EQ(control->insert, held) << "a damaged rod stays";
    control->detach_runtime();
}

// Above 1500 degrees a rod takes a damage at once and one more every 300 ticks; at damage 2
// with both settings on it bursts once: one effect, one sound, one noise record of 200 m.
// The rod starts each tick at 1503 degrees: the pull toward the surroundings comes before the
// check, and would take a rod of 1501 in 20 degree surroundings back under 1500 first.
TEST_F(reactor_parts, an_overheated_rod_is_damaged_and_bursts_once)
{
    game_settings_get_game_mode_settings().engine_overheating = true;
    game_settings_get_difficulty_settings().vehicle_damage = true;
    auto rod = make(rod_definition);
    rod->assign_sounds(sounds, file_system);
    rod->attach_runtime(&pool);
    // Sets the temperature again before each tick, since a single tick cools the rod and the
    // damage count depends on it staying hot.
    const auto hot_tick = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            rod->temperature = 1503.0f;
            tick(*rod);
        }
    };
    hot_tick(1);
    EXPECT_EQ(rod->damage, 1u);
    // One tick and 299 more make 300, which is one short of the second damage. The next tick,
    // number 301, brings it.
    hot_tick(299);
    EXPECT_EQ(rod->damage, 1u);
    EXPECT_FALSE(rod->fire);
    // Taken just before the burst, so the comparison below counts the sound of the burst and not
    // those waiting from earlier ticks.
    const uint32_t pending_before = pool.pending.size();
    hot_tick(1);
    EXPECT_EQ(rod->damage, 2u);
    EXPECT_TRUE(rod->fire);
    ASSERT_EQ(world.particles.effects.size(), 1u);
    EXPECT_EQ(world.particles.effects[0].effect_index, 14u);
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    EXPECT_EQ(world.sources.sound_sources.get(0).radius, 200.0f);
    // The square is stored next to the radius and has to agree with it: 200 × 200.
    EXPECT_EQ(world.sources.sound_sources.get(0).radius_squared, 40000.0f);
    EXPECT_EQ(pool.pending.size(), pending_before + 1);
    // The rod is still hot and still at damage 2, so the fire flag is what keeps it from bursting
    // again.
    hot_tick(10);
    EXPECT_EQ(world.particles.effects.size(), 1u) << "it bursts once";
    rod->reset_state();
    EXPECT_FALSE(rod->fire);
    EXPECT_EQ(rod->temperature, 20.0f);
    rod->detach_runtime();
}

// A rod in a housing: four fully inserted control rods take 4 % of the excess over the fuel
// level a tick, none take nothing; the housing reports the rod's temperature.
TEST_F(reactor_parts, control_rods_damp_the_housed_reaction)
{
    auto housing = make(housing_definition);
    auto rod = make(rod_definition);
    std::unique_ptr<nuclear> controls[4];
    // The partner is set on both sides: the housing reaches the rod through its own pointer, and
    // the rod knows by its pointer that it is housed.
    housing->partner = rod.get();
    rod->partner = housing.get();
    for (uint32_t i = 0; i < 4; ++i)
    {
        controls[i] = make(control_definition);
        controls[i]->insert = 1.0f;
        housing->get_coupling(i)->partner = controls[i].get();
    }
    rod->react = 0.5f;
    // Without fuel nothing feeds the reaction and the whole of it is excess, so the result is a
    // plain product of losses.
    rod->fuel_factor = 0.0f;
    rod->temperature = 300.0f;
    housing->update(args);
    // The last factor is the control rods' share, 1 - 4 × 0.01. Together they take 0.5 down to
    // about 0.4786.
    EXPECT_FLOAT_EQ(rod->react_next, 0.5f * 0.999f * 0.998f * 0.96f);
    EXPECT_FLOAT_EQ(housing->number_output_1.value, 300.0f);
    housing->post_update(post);
    EXPECT_EQ(rod->react, rod->react_next) << "the housing hands the rod its new reaction";

    for (std::unique_ptr<nuclear>& control : controls)
        control->insert = 0.0f;
    // The post_update above replaced the reaction, so it is put back to 0.5 to make the two
    // results comparable.
    rod->react = 0.5f;
    housing->update(args);
    EXPECT_FLOAT_EQ(rod->react_next, 0.5f * 0.999f * 0.998f);

    // With the switch on, the housing's update clears join_ready.
    housing->switch_input.value = true;
    housing->update(args);
    EXPECT_FALSE(housing->join_ready);
}

// Half submerged in fresh water at 20 degrees, a rod of 520 degrees loses (W ÷ 100) × k × 500
// with k = 0.001 × 0.5; the water warms by k × 500.
TEST_F(reactor_parts, the_housing_liquid_cools_the_rod)
{
    auto housing = make(housing_definition);
    auto rod = make(rod_definition);
    housing->partner = rod.get();
    rod->partner = housing.get();
    c_vehicle_compartment compartment;
    compartment.contents.vol[0] = 50.0f;
    compartment.contents.update_total();
    compartment.contents.temp = 20.0f;
    // Probes 2 and 11 voxels up the housing: the surface halfway between them.
    const float lo = 2.0f * 0.25f;
    const float hi = 11.0f * 0.25f;
    // The probes are at 0.5 and 2.75, which puts the surface near 1.625 and half of the rod under
    // water.
    compartment.bottom = compartment.top = lo + 0.5f * (hi + 0.00015f - lo);
    housing->compartment = &compartment;
    rod->temperature = 520.0f;
    housing->update(args);
    const float k = 0.001f * 0.5f;
    // With W at 50 the rod loses 0.5 × 0.0005 × 500 = 0.125 degrees. The water gains 0.0005 × 500
    // = 0.25, which does not depend on W.
    EXPECT_NEAR(rod->temperature, 520.0f - 50.0f / 100.0f * k * 500.0f, 1e-4f);
    EXPECT_NEAR(compartment.contents.temp, 20.0f + k * 500.0f, 1e-4f);

    // Half a unit is below the limit of 1, so this update must leave the rod's temperature exactly
    // as it was.
    compartment.contents.vol[0] = 0.5f;
    compartment.contents.update_total();
    const float before = rod->temperature;
    housing->update(args);
    EXPECT_EQ(rod->temperature, before) << "a compartment of 1 unit or less does not cool";
}

// Values in a record are brought into range as they are read, and a record that ends early is
// refused.
TEST_F(reactor_parts, saved_keys_round_trip_and_cut_records_fail)
{
    auto odd = make(rod_definition);
    // A value that is not a number falls back to its resting value, 20 degrees or no reaction. One
    // beyond its range stops at the nearest end: an infinite reaction at 50, an insert of -2 at 0
    // and a fuel factor of 9 at 1.
    read_component_xml(*odd, "<c temp=\"nan\" react=\"inf\" react_next=\"nan\" insert=\"-2\" fuel_factor=\"9\"/>",
                       test_all_flags);
    EXPECT_EQ(odd->temperature, 20.0f);
    EXPECT_EQ(odd->react, 50.0f);
    EXPECT_EQ(odd->react_next, 0.0f);
    EXPECT_EQ(odd->insert, 0.0f);
    EXPECT_EQ(odd->fuel_factor, 1.0f);

    auto written = make(rod_definition);
    // Binary fractions hold these numbers exactly, so they can be compared for equality after
    // passing through text.
    written->temperature = 812.5f;
    written->react = 0.25f;
    written->react_next = 0.5f;
    written->insert = 0.75f;
    written->fuel_factor = 0.625f;
    written->fire = true;
    written->number_output_1.value = 4.0f;
    const std::string xml = component_xml(*written, test_all_flags);
    auto from_xml = make(rod_definition);
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(from_xml->temperature, 812.5f);
    EXPECT_TRUE(from_xml->fire);
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make(rod_definition);
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    // The state has gone from text to a part, to bytes, to a second part and back to text. Equal
    // text at the end shows that both formats carry the same keys.
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
    // Tries each shorter length, from no bytes at all to one byte short of the whole record, each
    // time on a new part so that nothing carries over from the last attempt.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        auto cut_read = make(rod_definition);
        EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags));
    }
}

} // namespace
