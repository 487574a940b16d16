/*
 * Runs the boiler, turbine, piston and train engine against small fluid and mechanical networks
 * and checks how pressure, temperature, damage and speed change their output. The boiler tests
 * share a fixture that switches damage on and attaches a sound pool; the others build a new rig
 * for each case. Fluids are written straight into a block's volumes or into networks joined to its
 * ports, and then the rig is ticked. Damaged blocks are compared with intact ones, or with the
 * value that pure friction would give.
 */
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/positional_pool_fixture.h"
#include "support/steam_block_rig.h"

#include <gtest/gtest.h>

#include <cmath>

// The steam kinds on real fluid and torque networks: the boiler's pressure, burst and phase
// change, the damaged exchanger, turbine and piston, and the train engine's push.

namespace
{

using steam = c_scene_vehicle_component_steam;

constexpr uint32_t fresh = 0, steam_fluid = 7;

// Sets two fluids and leaves any others in the mixture alone. The total is stored separately from
// the amounts, so it has to be refreshed after they are written.
void set_steam(fluid_volume& mixture, float steam_amount, float water = 0.0f)
{
    mixture.vol[fresh] = water;
    mixture.vol[steam_fluid] = steam_amount;
    mixture.update_total();
}

class steam_boiler : public testing::Test
{
protected:
    void SetUp() override
    {
        // Overpressure harms the boiler only with both settings on; a test below turns them off
        // one at a time.
        game_settings_get_game_mode_settings().engine_overheating = true;
        game_settings_get_difficulty_settings().vehicle_damage = true;
        // Ten voxels: a primary capacity of 1.
        boiler = rig.add(rig.define(steam::steam_boiler, {.fluids = 4, .number_outputs = 3}, 10));
        boiler->burst_sound = sounds.tone("burst.wav", 2400);
        boiler->attach_runtime(&sounds.pool);
    }
    // Detaches while the sound pool still exists, before the fixture's members are destroyed.
    void TearDown() override { boiler->detach_runtime(); }

    // Ticks with the steam held at `amount`, as a boiler fed faster than it vents.
    void tick_held(float amount, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Refilled before every tick because a tick can change the steam. It also sets the
            // water back to zero.
            set_steam(boiler->primary, amount);
            rig.tick();
        }
    }

    positional_pool_fixture sounds;
    steam_block_rig rig;
    steam* boiler = nullptr;
};

TEST_F(steam_boiler, over_pressure_bursts_once_then_damages_every_300_ticks)
{
    // Counted beforehand, so the check sees just the sound added by the burst.
    const uint32_t pending_before = sounds.pool.pending.size();
    tick_held(4.01f, 1);
    // A volume of 4.01 in a capacity of 1 shows as 10.025, which is 2.5 per unit.
    EXPECT_FLOAT_EQ(boiler->number_outputs[2].value, 10.025f);
    EXPECT_EQ(boiler->damage, 10u);
    ASSERT_EQ(rig.rig.world.particles.effects.size(), 1u);
    EXPECT_EQ(rig.rig.world.particles.effects[0].effect_index, 14u);
    EXPECT_EQ(sounds.pool.pending.size(), pending_before + 1);
    ASSERT_GE(rig.rig.world.sources.sound_sources.size(), 1u);
    EXPECT_EQ(rig.rig.world.sources.sound_sources.get(0).radius, 200.0f);
    EXPECT_EQ(rig.rig.world.sources.sound_sources.get(0).radius_squared, 40000.0f);

    // The burst took tick 1, and these bring the count to 300 with no further harm. Tick 301 is
    // the first to add a point.
    tick_held(4.01f, 299);
    EXPECT_EQ(boiler->damage, 10u);
    tick_held(4.01f, 1);
    EXPECT_EQ(boiler->damage, 11u);
    EXPECT_EQ(rig.rig.world.particles.effects.size(), 1u) << "a damaged boiler does not burst again";
}

TEST_F(steam_boiler, either_setting_off_keeps_it_whole)
{
    for (const bool overheating : {false, true})
    {
        game_settings_get_game_mode_settings().engine_overheating = overheating;
        game_settings_get_difficulty_settings().vehicle_damage = !overheating;
        // Long enough for both the burst and the later point of damage to show up if either
        // setting alone were sufficient.
        tick_held(4.01f, 301);
        EXPECT_EQ(boiler->damage, 0u);
        EXPECT_TRUE(rig.rig.world.particles.effects.empty());
    }
}

TEST_F(steam_boiler, boils_from_100_degrees_and_condenses_below)
{
    struct row
    {
        float temperature;
        float steam_after;
    };
    // At 100 the boiling branch runs but makes nothing yet; just below, a tenth of the
    // difference to 100 (0.001 × 0.01) condenses.
    for (const row& r : {row{100.0f, 1.0f}, row{101.0f, 1.001f}, row{99.99f, 1.0f - 0.001f * 0.01f}})
    {
        SCOPED_TRACE(r.temperature);
        // Restored for each row, since the rows share a boiler and the tick before has changed its
        // contents.
        set_steam(boiler->primary, 1.0f, 0.5f);
        boiler->primary.temp = r.temperature;
        rig.tick();
        // One degree above 100 makes 0.001 of steam, and 0.01 below condenses 0.00001. The
        // tolerance is a tenth of that smaller change, so it still tells the rows apart.
        EXPECT_NEAR(boiler->primary.vol[steam_fluid], r.steam_after, 1e-6f);
    }
}

TEST_F(steam_boiler, water_with_no_recorded_total_boils_to_a_finite_temperature)
{
    boiler->primary.vol[fresh] = 1.0f;
    // The total is left at zero beside one unit of water, so any division by it would spoil the
    // temperature. Being 50 degrees over still has to make 50 × 0.001 = 0.05 of steam.
    boiler->primary.vol_total = 0.0f;
    boiler->primary.temp = 150.0f;
    rig.tick();
    EXPECT_TRUE(std::isfinite(boiler->primary.temp));
    EXPECT_NEAR(boiler->primary.vol[steam_fluid], 0.05f, 1e-6f);
}

TEST_F(steam_boiler, at_damage_10_nothing_passes_or_warms_and_a_tenth_of_the_steam_leaks)
{
    boiler->set_damage(10);
    fluid_network& hot = rig.network({{fresh, 50.0f}}, 90.0f);
    fluid_network& drain = rig.network();
    rig.join(hot, boiler->fluid_ports[0]);
    rig.join(drain, boiler->fluid_ports[1]);
    set_steam(boiler->primary, 1.0f);
    boiler->primary.temp = 100.0f;
    rig.tick();
    EXPECT_NEAR(boiler->primary.vol[steam_fluid], 0.9f, 1e-6f);
    ASSERT_EQ(rig.rig.world.particles.emitters.size(), 1u);
    EXPECT_EQ(rig.rig.world.particles.emitters[0].get()->effect_index, 26u);
    rig.tick(50);
    EXPECT_EQ(boiler->secondary.vol_total, 0.0f);
    EXPECT_EQ(drain.volume.vol_total, 0.0f);

    // The same water through an intact boiler.
    boiler->set_damage(0);
    // The control run: with the same networks and the damage gone, water does arrive, so the empty
    // volumes above came from the damage.
    rig.tick(50);
    EXPECT_GT(boiler->secondary.vol_total, 0.0f);
}

TEST_F(steam_boiler, an_overfull_boiler_from_a_file_moves_nothing_backwards)
{
    // Five units of water where one fits: the inlet's room (capacity less water) is below 0.
    set_steam(boiler->primary, 0.0f, 5.0f);
    fluid_network& inlet = rig.network({{fresh, 0.8f}});
    rig.join(inlet, boiler->fluid_ports[2]);
    rig.tick(50);
    // The room is 1 - 5 = -4. Exact equality is meant, as a flow worked out from that number would
    // draw water out of the boiler.
    EXPECT_EQ(boiler->primary.vol[fresh], 5.0f);
    EXPECT_EQ(inlet.volume.vol[fresh], 0.8f);
}

// The loops are made at attach only for a definition that has one: the fixture's boiler
// has none, so it keeps none.
TEST_F(steam_boiler, loops_are_made_at_attach_only_for_a_definition_that_has_one)
{
    EXPECT_EQ(boiler->sounds, nullptr);
    component_definition& loud = rig.define(steam::steam_boiler, {.fluids = 4, .number_outputs = 3}, 10);
    c_sfx_definition* sfx = loud.sfx_definitions.emplace_back();
    sfx->name = mm_string("steam");
    steam* other = rig.add(loud, {4, 0, 0});
    // Adding the block is not enough; the loops appear when the runtime is attached.
    EXPECT_EQ(other->sounds, nullptr);
    other->attach_runtime(&sounds.pool);
    ASSERT_NE(other->sounds, nullptr);
    EXPECT_EQ(other->sounds->loops[0].definition, sfx);
    EXPECT_EQ(other->sounds->loops[1].definition, nullptr);
    // TearDown detaches just the fixture's boiler, so this one has to be detached here.
    other->detach_runtime();
}

TEST(steam_turbine, at_damage_20_it_gains_nothing_and_spins_down)
{
    for (const uint32_t level : {0u, 20u})
    {
        SCOPED_TRACE(level);
        steam_block_rig rig;
        steam* turbine = rig.add(rig.define(steam::steam_turbine, {.fluids = 2}));
        rig.join(rig.network({{steam_fluid, 50.0f}}), turbine->fluid_ports[0]);
        rig.join(rig.network(), turbine->fluid_ports[1]);
        turbine->set_damage(level);
        turbine->speed = 10.0f;
        rig.tick(20);
        float expected = 10.0f;
        // Multiplied step by step to follow the same rounding as 20 ticks; the result is about
        // 7.39. The intact turbine must end above it, which shows that steam was driving it.
        for (int i = 0; i < 20; ++i)
            expected *= 0.985f;
        if (level == 20)
            EXPECT_FLOAT_EQ(turbine->speed, expected);
        else
            EXPECT_GT(turbine->speed, expected);
    }
}

TEST(steam_piston, broken_valves_join_0_to_2_and_1_to_3_and_push_nothing)
{
    steam_block_rig rig;
    steam* piston = rig.add(rig.define(steam::steam_piston, {.fluids = 4, .number_outputs = 2}));
    piston_network crank;
    piston->piston_island = &crank;
    piston->set_damage(10);
    fluid_network& first = rig.network({{steam_fluid, 20.0f}});
    fluid_network& second = rig.network({{steam_fluid, 20.0f}});
    fluid_network& third = rig.network();
    fluid_network& fourth = rig.network();
    rig.join(first, piston->fluid_ports[0]);
    rig.join(second, piston->fluid_ports[1]);
    rig.join(third, piston->fluid_ports[2]);
    rig.join(fourth, piston->fluid_ports[3]);
    // Steam is already in a chamber, so a force of zero cannot be put down to there being nothing
    // to push with.
    piston->secondary.vol[steam_fluid] = 1.0f;
    piston->secondary.update_total();
    crank.cam_rotation = 0.25f;
    rig.tick(30);
    EXPECT_GT(third.volume.vol[steam_fluid], 0.0f);
    EXPECT_GT(fourth.volume.vol[steam_fluid], 0.0f);
    EXPECT_EQ(crank.force, 0.0f);
    EXPECT_EQ(piston->primary.vol_total, 0.0f) << "the chambers are bypassed";
    EXPECT_FLOAT_EQ(piston->number_outputs[1].value, 0.25f);
}

// One tick of a fresh train engine holding `steam_in` supply and `exhaust` steam, its wheels
// turned 0.1 and running at `speed`; the drive it added.
float train_drive(float speed, float steam_in, float exhaust, bool reverse)
{
    // A new rig and new wheels for every call, so the accumulator holds the drive of this one
    // tick.
    steam_block_rig rig;
    steam* engine = rig.add(rig.define(steam::steam_train_engine, {.fluids = 4, .on_off_input = true}));
    train_group wheels;
    wheels.phase = 0.1f;
    wheels.speed = speed;
    engine->train_group = &wheels;
    set_steam(engine->primary, steam_in);
    set_steam(engine->secondary, exhaust);
    engine->switch_input.value = reverse;
    rig.tick();
    return wheels.drive_accumulator;
}

TEST(steam_train_engine, push_fades_with_speed_and_reverses_only_a_forward_push)
{
    const float standing = train_drive(0.0f, 5.0f, 0.0f, false);
    // Cylinder 1 pushes with all its supply at a tenth of a turn; cylinder 2 finds it moved on.
    const float push = 5.0f * std::fabs(std::sin(2.0f * 3.14159265f * 0.1f)) * 2.0f;
    // The sine of a fifth of pi is about 0.588, so the push is 5 × 0.588 × 2 = 5.88 and the drive
    // about 4702.
    EXPECT_NEAR(standing, push * 1000.0f * 0.8f, 0.05f);
    // A quarter of the standing drive is left at speed 8 and a twentieth at 40.
    EXPECT_NEAR(train_drive(8.0f, 5.0f, 0.0f, false), 0.25f * standing, 0.01f);
    EXPECT_NEAR(train_drive(40.0f, 5.0f, 0.0f, false), 0.05f * standing, 0.01f);
    EXPECT_FLOAT_EQ(train_drive(0.0f, 5.0f, 0.0f, true), -standing);
    // With the exhaust side this full the back pressure outweighs the supply.
    EXPECT_EQ(train_drive(0.0f, 5.0f, 100.0f, false), 0.0f);
    // Reversing must not turn a push that was already backwards into a drive; it stays at zero in
    // both directions.
    EXPECT_EQ(train_drive(0.0f, 5.0f, 100.0f, true), 0.0f);
}

} // namespace
