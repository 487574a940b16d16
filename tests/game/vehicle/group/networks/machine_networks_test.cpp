/*
 * Fills a vehicle group with engine, manifold and piston networks by hand, without any parts, and
 * checks what update_machine_networks does to them tick by tick. With null sources and services
 * the update runs only the networks' own arithmetic; the sound and ambient tests pass a flat world
 * instead. Engines are updated before manifolds within a tick, so what a manifold latches reaches
 * its engine one tick later. The tick number matters where manifolds take turns at sampling the
 * ambient temperature.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "support/positional_pool_fixture.h"
#include "tests/support/flat_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The group's queue takes ownership of the new network. The returned reference stays usable while
// the group lives, also after more engines are added.
engine_network& add_engine(c_scene_vehicle_group& group, float max_force, float frictionless_force, float speed)
{
    auto* engine = new engine_network;
    engine->max_force = max_force;
    engine->frictionless_force = frictionless_force;
    engine->crank_speed = speed;
    group.engine_networks.push_back_owned(engine);
    return *engine;
}

manifold_network& add_manifold(c_scene_vehicle_group& group)
{
    auto* manifold = new manifold_network;
    group.manifold_networks.push_back_owned(manifold);
    return *manifold;
}

TEST(machine_networks, engine_speed_decays_with_the_missing_capacity)
{
    struct decay_case
    {
        float max_force;
        float frictionless_force;
        float kept_per_tick;
    };
    // The speed loses up to 1% a tick, scaled by the share of max_force that is not frictionless:
    // kept = 1 - 0.01 * (1 - frictionless / max). For 4 and 2 that is 1 - 0.01 * 0.5 = 0.995; with
    // equal forces nothing is lost.
    for (const decay_case c : {decay_case{1.0f, 0.0f, 0.99f}, decay_case{3.0f, 3.0f, 1.0f},
                               decay_case{4.0f, 2.0f, 0.995f}})
    {
        c_scene_vehicle_group group;
        engine_network& engine = add_engine(group, c.max_force, c.frictionless_force, 100.0f);
        group.update_machine_networks(nullptr, nullptr, 0);
        EXPECT_FLOAT_EQ(engine.crank_speed, 100.0f * c.kept_per_tick) << c.max_force << " " << c.frictionless_force;
    }
}

TEST(machine_networks, engine_level_rises_above_two_and_fades_below)
{
    c_scene_vehicle_group group;
    // Full capacity: the speed holds, so the level is all that moves.
    engine_network& fast = add_engine(group, 1.0f, 1.0f, 10.0f);
    // A speed of exactly 2 counts as fading, since the level only rises above it. From 0.02 it
    // drops 0.005 a tick and stays at 0 from tick 4 on.
    engine_network& slow = add_engine(group, 1.0f, 1.0f, 2.0f);
    slow.sound_level = 0.02f;
    for (int tick = 1; tick <= 20; ++tick)
    {
        group.update_machine_networks(nullptr, nullptr, uint32_t(tick));
        // At speed 10 the level gains 0.05 a tick and is held at 0.625 from tick 13, where 0.65
        // would pass it. Loudness is ten times the level, so it is full from tick 2.
        EXPECT_NEAR(fast.sound_level, std::min(0.625f, 0.05f * float(tick)), 1e-5f) << tick;
        EXPECT_NEAR(slow.sound_level, std::max(0.0f, 0.02f - 0.005f * float(tick)), 1e-5f) << tick;
        EXPECT_NEAR(fast.loudness, std::min(1.0f, fast.sound_level * 10.0f), 1e-6f);
    }
    EXPECT_EQ(slow.loudness, 0.0f);
    // The floor of the top level is 0.2, its ceiling 4.
    fast.crank_speed = 3.0f;
    fast.sound_level = 0.0f;
    engine_network& racing = add_engine(group, 1.0f, 1.0f, 200.0f);
    // A hundred ticks are enough for both: at 0.05 a tick the faster engine needs 80 to climb to
    // 4.
    for (int tick = 0; tick < 100; ++tick)
        group.update_machine_networks(nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(fast.sound_level, 0.2f);
    EXPECT_FLOAT_EQ(racing.sound_level, 4.0f);
}

TEST(machine_networks, engine_sounds_play_while_loud_and_are_heard)
{
    // The pool and both definitions are declared before the group, so the sounds bound to them are
    // destroyed first.
    positional_pool_fixture p;
    c_sfx_definition running;
    c_sfx_definition trigger;
    for (c_sfx_definition* definition : {&running, &trigger})
    {
        definition->range_outer = 50.0f;
        c_sfx_layer* layer = definition->layers.emplace_back();
        layer->start_sound = p.tone("audio/crank_start.wav", 2400);
        layer->loop_sound = p.tone("audio/crank_loop.wav", 24000);
        layer->end_sound = p.tone("audio/crank_end.wav", 2400);
    }

    flat_world world;
    c_scene_vehicle_group group;
    engine_network& engine = add_engine(group, 1.0f, 1.0f, 10.0f);
    engine.center = {4.0, 8.0, 0.0};
    engine.running_sound.bind(&p.pool, &running);
    engine.trigger_sound.bind(&p.pool, &trigger);
    manifold_network& manifold = add_manifold(group);
    engine.cylinder_groups.push_back(&manifold);

    // Both inputs are set before the first update, but only the trigger acts in it. It is a
    // one-tick request that the update clears.
    manifold.input_a = 0.5f;
    engine.trigger = true;
    group.update_machine_networks(&world.sources, &world.services, 1);
    EXPECT_EQ(engine.running_sound.state, looped_state_start);
    EXPECT_EQ(engine.trigger_sound.state, looped_state_start);
    EXPECT_FALSE(engine.trigger);
    // The centre is in voxels and sounds are placed in world units, four voxels to one: (4, 8)
    // becomes (1, 2).
    EXPECT_EQ(engine.running_sound.position[0], 1.0);
    EXPECT_EQ(engine.running_sound.position[1], 2.0);
    // The manifold latches its input after the engine read it: the load shows next tick.
    const float quiet = std::min(1.0f, (0.2f) * (10.0f * 0.08f + 0.6f));
    // After one tick the level is 0.05, so the loudness is 0.5. Without load, quiet is 0.2 * 1.4 =
    // 0.28 and the volume 0.14. The radius of the reported source shrinks with it: 50 * 0.14 = 7.
    EXPECT_FLOAT_EQ(engine.running_sound.volume, 0.5f * quiet);
    EXPECT_FLOAT_EQ(engine.trigger_sound.pitch, 2.0f);
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    EXPECT_FLOAT_EQ(world.sources.sound_sources.get(0).radius, 50.0f * 0.5f * quiet);
    EXPECT_EQ(world.sources.sound_sources.get(0).position.y, 2.0);

    group.update_machine_networks(&world.sources, &world.services, 2);
    // The level is now 0.1 and the loudness full. The latched 0.5 raises the load term from 0.2 to
    // 0.6, so the volume is 0.6 * 1.4 = 0.84.
    EXPECT_FLOAT_EQ(engine.running_sound.volume, (0.5f * 0.8f + 0.2f) * 1.4f);
    EXPECT_NE(engine.trigger_sound.state, looped_state_start);
    EXPECT_NE(engine.trigger_sound.state, looped_state_loop);

    // Refused records leave the list alone; a stopped engine falls silent.
    world.sources.refuse_sound_sources = true;
    engine.crank_speed = 0.0f;
    // The level needs 20 ticks to fall from 0.1 to 0. The remaining ticks leave the pool time to
    // play the end sound out.
    for (int tick = 0; tick < 40 && engine.running_sound.state != looped_state_idle; ++tick)
    {
        group.update_machine_networks(&world.sources, &world.services, 3);
        p.pool.update();
    }
    EXPECT_EQ(engine.sound_level, 0.0f);
    EXPECT_NE(engine.running_sound.state, looped_state_start);
    EXPECT_NE(engine.running_sound.state, looped_state_loop);
    // One record from each of the first two updates, and none from the refused ones.
    EXPECT_EQ(world.sources.sound_sources.size(), 2u);
}

TEST(machine_networks, manifold_wear_and_heat_exchange)
{
    c_scene_vehicle_group group;
    manifold_network& hot = add_manifold(group);
    // Manifold, coolant and ambient all start at 250, so no heat flows and wear is the only effect
    // of the temperature.
    hot.temperature = 250.0f;
    hot.coolant.vol[6] = 10.0f;
    hot.coolant.update_total();
    hot.coolant.temp = 250.0f;
    hot.ambient_temperature.target = hot.ambient_temperature.current = 250.0f;
    hot.input_a = 3.0f;
    hot.input_b = 4.0f;
    group.update_machine_networks(nullptr, nullptr, 1);
    EXPECT_FLOAT_EQ(hot.wear, 0.0001f);
    EXPECT_EQ(hot.input_a_latched, 3.0f);
    EXPECT_EQ(hot.input_b_latched, 4.0f);
    EXPECT_EQ(hot.input_a, 0.0f);
    EXPECT_EQ(hot.input_b, 0.0f);

    // Exchange: both move toward each other from the old values; sea water and fresh water
    // carry heat, air does not.
    manifold_network& exchange = add_manifold(group);
    exchange.temperature = 100.0f;
    exchange.cylinder_volume = 5.0f;
    exchange.coolant.temp = 20.0f;
    exchange.coolant.vol[0] = 2.0f;
    exchange.coolant.vol[3] = 2.0f;
    // The total is not kept up to date by writes to vol, so it has to be refreshed before the
    // update takes shares of it.
    exchange.coolant.update_total();
    exchange.ambient_temperature.target = exchange.ambient_temperature.current = 100.0f;
    group.update_machine_networks(nullptr, nullptr, 1);
    // Two of the four units of coolant carry heat, hence the 0.5. The coolant gains 0.02 * 80 =
    // 1.6 degrees. The manifold loses 2 / 5 of that, 0.64, because the two units are weighed
    // against a cylinder volume of 5.
    const float k = 0.04f * 0.5f;
    EXPECT_FLOAT_EQ(exchange.temperature, 100.0f + 2.0f / 5.0f * k * (20.0f - 100.0f));
    EXPECT_FLOAT_EQ(exchange.coolant.temp, 20.0f + k * 80.0f);

    // Full wear leaves 0.2³ of the exchange; no coolant at all exchanges nothing.
    exchange.wear = 1.0f;
    exchange.temperature = 100.0f;
    exchange.coolant.temp = 20.0f;
    group.update_machine_networks(nullptr, nullptr, 1);
    EXPECT_NEAR(exchange.coolant.temp, 20.0f + 0.008f * k * 80.0f, 1e-4f);
    // With a total of 0 a share of the coolant would be 0 / 0, so both temperatures must come out
    // exactly unchanged.
    manifold_network& dry = add_manifold(group);
    dry.temperature = 300.0f;
    dry.coolant.temp = 20.0f;
    dry.ambient_temperature.target = dry.ambient_temperature.current = 300.0f;
    group.update_machine_networks(nullptr, nullptr, 1);
    EXPECT_EQ(dry.temperature, 300.0f);
    EXPECT_EQ(dry.coolant.temp, 20.0f);
}

TEST(machine_networks, manifolds_sample_the_ambient_on_their_own_ticks)
{
    flat_world world;
    world.environment.temperature = 30.0f;
    c_scene_vehicle_group group;
    manifold_network& first = add_manifold(group);
    manifold_network& second = add_manifold(group);
    // Manifold i samples when tick + i is a multiple of 16: the first at 32 and 48, the second at
    // 47. Up to tick 46 the second therefore keeps its initial target of 20.
    for (uint32_t tick = 32; tick < 32 + 15; ++tick)
    {
        group.update_machine_networks(&world.sources, &world.services, tick);
        EXPECT_EQ(first.ambient_temperature.target, 30.0f);
        EXPECT_EQ(second.ambient_temperature.target, 20.0f) << tick;
    }
    group.update_machine_networks(&world.sources, &world.services, 47);
    EXPECT_EQ(second.ambient_temperature.target, 30.0f);
    group.update_machine_networks(&world.sources, &world.services, 48);
    // The blend reaches the sample within its 16 ticks; the manifold drifts toward it.
    EXPECT_FLOAT_EQ(first.ambient_temperature.get(), 30.0f);
    EXPECT_GT(first.temperature, 20.0f);
    EXPECT_LT(first.temperature, 20.001f);
}

TEST(machine_networks, piston_cam_turns_slows_and_wraps)
{
    c_scene_vehicle_group group;
    auto* pistons = new piston_network;
    group.piston_networks.push_back_owned(pistons);
    pistons->rotations_per_second = 10.0f;
    pistons->cam_rotation = 0.9f;
    group.update_machine_networks(nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(pistons->rotations_per_second, 9.9f);
    // The speed drops by 1% before the cam turns, so the step is 9.9 / 60 = 0.165 and 1.065 wraps
    // to 0.065.
    EXPECT_NEAR(pistons->cam_rotation, 0.9f + 9.9f / 60.0f - 1.0f, 1e-6f);
    // Force is spent each tick, and the speed never passes ±10.
    pistons->force = 50.0f;
    group.update_machine_networks(nullptr, nullptr, 0);
    // The limit is applied after the 1% loss; the other way round this would read 9.9.
    EXPECT_EQ(pistons->rotations_per_second, 10.0f);
    EXPECT_EQ(pistons->force, 0.0f);
    pistons->rotations_per_second = -10.0f;
    pistons->cam_rotation = 0.05f;
    group.update_machine_networks(nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(pistons->rotations_per_second, -9.9f);
    // Turning backwards passes below zero, 0.05 - 0.165 = -0.115, and must wrap up to 0.885. A
    // plain remainder would keep the negative sign.
    EXPECT_GE(pistons->cam_rotation, 0.0f);
    EXPECT_NEAR(pistons->cam_rotation, 0.05f - 9.9f / 60.0f + 1.0f, 1e-6f);
}

} // namespace
