/*
 * Runs force emitters through their tick phases on a rig with a body, a scene and a world, and
 * checks spin, thrust, sounds, noise and bubbles. Some tests run whole ticks, while others plant a
 * shaft flow or a speed and call a single phase, so that one rule can be seen alone. Thrust is
 * observed either as commands queued in the scene's events or as movement of the body. Where a
 * test attaches the runtime, it detaches it again before the rig goes away.
 */
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/body/render/water_bubbles_emit_box.h"

#include "support/emitter_rig.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class force_emitter_tick : public test_generated_definitions
{
protected:
    // Physics commands the post-update phase queues.
    static uint32_t queued_by_post_update(emitter_rig& rig)
    {
        // Entering the scene may already have queued commands, so only the growth during this one
        // call is counted.
        const uint32_t before = rig.scene.events.size();
        rig.emitter->post_update(rig.post_update_args());
        return rig.scene.events.size() - before;
    }
};

bool finite(float v)
{
    return std::isfinite(v);
}

} // namespace

TEST_F(force_emitter_tick, neutral_pitch_pushes_nothing_and_only_decays_the_spin)
{
    auto definition = load("propeller_solid");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0}, true);
    rig.emitter->blade_pitch = 0;
    rig.tick(10.0f);
    // With nothing exchanged, the spin takes the shaft's 10 and loses one part in ten thousand:
    // 9.999.
    EXPECT_FLOAT_EQ(rig.emitter->prop_vel, 10.0f * 0.9999f);
    EXPECT_FLOAT_EQ(rig.emitter->torque_value.demand, 0.0f);
    EXPECT_FLOAT_EQ(rig.emitter->torque_value.mass, definition->force_emitter_max_force / 1000.0f);
    const mm_vec3 v = rig.body.physics_object->linear_velocity;
    // This is the squared speed, so the tolerance of 1e-10 allows a speed of about 1e-5.
    EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 0.0f, 1e-10f);
}

TEST_F(force_emitter_tick, under_water_the_exchange_is_clamped_before_it_grows_tenfold)
{
    auto definition = load("propeller_marine");
    emitter_rig rig(*definition);
    rig.enter({0.0, -5.0, 0.0}, true);
    const float shaft = 40.0f;
    rig.run_phases(shaft);
    // At this speed the exchange term is far above 10: clamped to 10, then 100 under water.
    const float spun = shaft * 0.9999f;
    // (Clamped only after the factor of 10, a hundredth of the spin would be left.)
    EXPECT_NEAR(rig.emitter->prop_vel, spun / (1.0f + 100.0f * 100.0f), 1e-5f);
}

// An impulse needs the right medium, the host's side and a propeller outside a compartment. Height
// 0 is the border where both kinds still push, so neither comparison may shut it out.
TEST_F(force_emitter_tick, only_the_right_medium_and_an_open_host_propeller_push)
{
    const struct
    {
        const char* definition;
        double height;
        bool host;
        bool in_compartment;
        uint32_t impulses;
    } cases[] = {
        {"propeller_solid", 5.0, true, false, 1},   {"propeller_solid", -5.0, true, false, 0},
        {"propeller_marine", 5.0, true, false, 0},  {"propeller_marine", -5.0, true, false, 1},
        {"propeller_solid", 0.0, true, false, 1},   {"propeller_marine", 0.0, true, false, 1},
        {"propeller_solid", 5.0, false, false, 0},  {"propeller_marine", -5.0, false, false, 0},
        {"propeller_solid", 5.0, true, true, 0},    {"propeller_marine", -5.0, true, true, 0},
    };
    // Only its address matters to the emitters. It is declared outside the loop so that it
    // outlives each rig that points to it.
    c_vehicle_compartment room;
    for (const auto& c : cases)
    {
        auto definition = load(c.definition);
        emitter_rig rig(*definition, c.host);
        rig.enter({0.0, c.height, 0.0}, true);
        if (c.in_compartment)
            rig.emitter->compartment = &room;
        // The flow is planted directly, so post_update can be tested without running the earlier
        // phases.
        rig.emitter->torque_value.flow = 10.0f;
        EXPECT_EQ(queued_by_post_update(rig), c.impulses) << c.definition << " at " << c.height << " host " << c.host
                                                          << " compartment " << c.in_compartment;
        // The spin is worked out on every peer alike.
        EXPECT_LT(rig.emitter->prop_vel, 10.0f);
    }
}

TEST_F(force_emitter_tick, a_folded_rotor_takes_half_the_shaft_and_silences_only_its_main_sound)
{
    auto definition = load("rotor_bladed");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0}, true);
    rig.emitter->attach_runtime(nullptr);
    ASSERT_NE(rig.emitter->sounds, nullptr);
    // Both sounds start out looping at the same volume, so whatever differs afterwards was done by
    // the folded path.
    for (looped_sound_instance* sound : {&rig.emitter->sounds->main, &rig.emitter->sounds->low})
    {
        sound->mode = looped_sound_instance::mode_full;
        sound->state = looped_state_loop;
        sound->volume = 0.3f;
    }
    rig.emitter->folded = true;
    rig.emitter->prop_vel = 6.0f;
    rig.emitter->prop_rot = 1.25f;
    rig.emitter->torque_value.flow = 10.0f;
    EXPECT_EQ(queued_by_post_update(rig), 0u);
    // The spin becomes half the flow of 10, and the demand is 6, the spin held before the call.
    // The angle doesn't advance, so the rotor stays where it was folded.
    EXPECT_FLOAT_EQ(rig.emitter->prop_vel, 5.0f);
    EXPECT_FLOAT_EQ(rig.emitter->torque_value.demand, 6.0f);
    EXPECT_FLOAT_EQ(rig.emitter->prop_rot, 1.25f);
    // Told to stop: its end sound (none here) and then silence.
    EXPECT_NE(rig.emitter->sounds->main.state, looped_state_loop);
    EXPECT_NE(rig.emitter->sounds->main.state, looped_state_start);
    EXPECT_EQ(rig.emitter->sounds->low.state, looped_state_loop);
    EXPECT_FLOAT_EQ(rig.emitter->sounds->low.volume, 0.3f);
    rig.emitter->detach_runtime();
}

TEST_F(force_emitter_tick, a_rotor_without_blades_keeps_every_value_finite)
{
    auto definition = load("rotor_bladed");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0});
    rig.emitter->active_rotors = 0;
    // Forces a rebuild with an empty mask, which must end with no blade body at all.
    rig.emitter->rebuild_blades = true;
    rig.emitter->collective = 0.0f;
    // Several ticks let a bad value from one tick feed into the next, where it would spread.
    for (int i = 0; i < 10; ++i)
        rig.tick(12.0f);
    EXPECT_EQ(rig.emitter->blade_body, nullptr);
    for (float v : {rig.emitter->prop_vel, rig.emitter->render_rotation_vel, rig.emitter->prop_rot,
                    rig.emitter->torque_value.mass, rig.emitter->torque_value.demand})
        EXPECT_TRUE(finite(v)) << v;
    // The mass follows the blades present and reaches exactly zero here, so a division by it would
    // give infinity or NaN.
    EXPECT_FLOAT_EQ(rig.emitter->torque_value.mass, 0.0f);
    // The body is checked as well, because a force that isn't finite would end up in its
    // transform.
    const mm_vec3_f64& at = math_mat4_f64_translation(rig.body.physics_object->get_transform());
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(force_emitter_tick, the_three_speed_bands_cross_fade)
{
    auto definition = load("rotor_bladed");
    // The speeds in the table presume a rotation speed of 1; another value in the definition would
    // shift the bands.
    ASSERT_FLOAT_EQ(definition->force_emitter_rotation_speed, 1.0f);
    const struct
    {
        float speed;
        // Shares of each band before the common factor of 0.5. At 4.5 low and mid hold half each,
        // so both play at 0.25; at 160 the high band has faded to half, and at 250 it is silent.
        float low, mid, high;
    } cases[] = {{1.0f, 0.5f, 0.0f, 0.0f},   {3.0f, 1.0f, 0.0f, 0.0f}, {4.5f, 0.5f, 0.5f, 0.0f},
                 {7.5f, 0.0f, 0.5f, 0.5f},   {60.0f, 0.0f, 0.0f, 1.0f}, {160.0f, 0.0f, 0.0f, 0.5f},
                 {250.0f, 0.0f, 0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        emitter_rig rig(*definition);
        rig.enter({0.0, 5.0, 0.0}, true);
        rig.emitter->attach_runtime(nullptr);
        rig.emitter->torque_value.island = nullptr;
        // The sign is negative on purpose of the check: volume and pitch must follow the
        // magnitude, so 4.5 in either direction gives a high pitch of 0.5.
        rig.emitter->render_rotation_vel = -c.speed;
        rig.emitter->post_update(rig.post_update_args());
        const c_scene_vehicle_component_force_emitter& e = *rig.emitter;
        EXPECT_NEAR(e.sounds->low.volume, c.low * 0.5f, 1e-5f) << c.speed;
        EXPECT_NEAR(e.sounds->mid.volume, c.mid * 0.5f, 1e-5f) << c.speed;
        EXPECT_NEAR(e.sounds->high.volume, c.high * 0.5f, 1e-5f) << c.speed;
        EXPECT_FLOAT_EQ(e.sounds->high.pitch, c.speed / 9.0f);
        // Only the low band adds a source to the world. At speed 60 the high band is at its
        // loudest, yet the list below stays empty.
        EXPECT_EQ(e.sounds->low.state != looped_state_idle, c.low > 0.0f) << c.speed;
        // A playing low band is heard in the world.
        EXPECT_EQ(rig.world.sources.sound_sources.size(), c.low > 0.0f ? 1u : 0u) << c.speed;
        EXPECT_EQ(e.sounds->main.state, looped_state_idle);
        rig.emitter->detach_runtime();
    }
}

// The loops are made only when the runtime attaches a definition that has one: a block that
// never ran keeps none, nor does one whose definition has none, and that one turns unheard.
TEST_F(force_emitter_tick, loops_are_made_only_for_a_definition_that_has_them)
{
    auto definition = load("rotor_bladed");
    auto silent = load("rotor_bladed");
    // Removing the sound definitions is the only difference between the two rigs, so the same
    // speed shows what depends on them.
    silent->sfx_definitions.clear();
    emitter_rig loud_rig(*definition);
    emitter_rig silent_rig(*silent);
    for (emitter_rig* rig : {&loud_rig, &silent_rig})
    {
        rig->enter({0.0, 5.0, 0.0}, true);
        // Entering the scene alone must not create the loops; that waits for attach_runtime.
        EXPECT_EQ(rig->emitter->sounds, nullptr);
        rig->emitter->attach_runtime(nullptr);
        rig->emitter->torque_value.island = nullptr;
        rig->emitter->render_rotation_vel = -1.0f;
        rig->emitter->post_update(rig->post_update_args());
    }
    EXPECT_NE(loud_rig.emitter->sounds, nullptr);
    EXPECT_EQ(loud_rig.world.sources.sound_sources.size(), 1u);
    EXPECT_EQ(silent_rig.emitter->sounds, nullptr);
    EXPECT_TRUE(silent_rig.world.sources.sound_sources.empty());
    loud_rig.emitter->detach_runtime();
    silent_rig.emitter->detach_runtime();
}

TEST_F(force_emitter_tick, every_tick_reports_the_rotor_as_a_noise)
{
    auto definition = load("propeller_solid");
    emitter_rig rig(*definition);
    rig.enter({3.0, 5.0, -2.0}, true);
    rig.emitter->prop_vel = -8.0f;
    rig.emitter->pre_update(rig.scene, rig.body.physics_object, rig.body.center_of_mass, 1.0f, &rig.world.sources);
    ASSERT_EQ(rig.world.sources.noise_sources.size(), 1u);
    const component_noise_source& noise = *rig.world.sources.noise_sources.get(0).get();
    // Loudness is the force limit times the spin's magnitude over 4000; the spin of -8 counts as
    // 8, so turning backwards is just as loud.
    EXPECT_NEAR(noise.loudness, definition->force_emitter_max_force * 8.0f / 4000.0f, 1e-4f);
    EXPECT_NEAR(noise.position.x, 3.0, 1e-9);
    EXPECT_NEAR(noise.position.z, -2.0, 1e-9);
}

TEST_F(force_emitter_tick, a_marine_propeller_bubbles_only_under_water)
{
    auto definition = load("propeller_marine");
    for (double height : {-5.0, 5.0})
    {
        emitter_rig rig(*definition);
        rig.enter({0.0, height, 0.0}, true);
        // At neutral pitch the water doesn't brake the propeller, so it keeps spinning near 10 and
        // the height alone decides whether there are bubbles.
        rig.emitter->blade_pitch = 0;
        rig.tick(10.0f);
        rig.tick(10.0f);
        EXPECT_EQ(rig.body.bubbles.size(), height < 0.0 ? 5u : 0u) << height;
    }
}

TEST(water_bubbles, a_box_emission_fills_the_list_up_to_its_room)
{
    mm_queue<vehicle_body_bubble> bubbles;
    water_bubbles_emit_box(bubbles, 1.0f, {1.0, 2.0, 3.0}, {0.0f, 0.1f, 0.0f}, {0.5f, 0.5f, 0.5f});
    ASSERT_EQ(bubbles.size(), 5u);
    for (const vehicle_body_bubble& b : bubbles)
    {
        // The box is given by its full size: 0.5 reaches 0.25 to either side of the centre. The
        // small extra allows for rounding.
        EXPECT_LE(std::fabs(b.position.x - 1.0), 0.25 + 1e-9);
        EXPECT_LE(std::fabs(b.velocity.y - 0.1f), 0.004f + 1e-6f);
        EXPECT_GE(b.life, 15);
        EXPECT_LT(b.life, 30);
    }
    // A strength that isn't above zero adds nothing. NaN fails every ordered comparison, so it has
    // to be caught by a test that it doesn't pass.
    for (float strength : {0.0f, -1.0f, NAN})
    {
        water_bubbles_emit_box(bubbles, strength, {}, {}, {});
        EXPECT_EQ(bubbles.size(), 5u);
    }
    while (bubbles.size() < water_bubbles_capacity - 2)
        bubbles.push_back(vehicle_body_bubble());
    // There is room for two more bubbles. A strength of 1e30 doesn't fit an integer, so the amount
    // has to be limited by the room left and not merely converted.
    water_bubbles_emit_box(bubbles, 1e30f, {}, {}, {});
    EXPECT_EQ(bubbles.size(), water_bubbles_capacity);
}

TEST_F(force_emitter_tick, a_powered_rotor_lifts_its_body)
{
    auto definition = load("rotor_bladed");
    emitter_rig rig(*definition);
    rig.enter({0.0, 10.0, 0.0});
    // The blades must already be built on entering, or the ticks below would run without them.
    ASSERT_NE(rig.emitter->blade_body, nullptr);
    for (int i = 0; i < 120; ++i)
        rig.tick(20.0f);
    EXPECT_GT(math_mat4_f64_translation(rig.body.physics_object->get_transform()).y, 10.5);

    // Unpowered, the same body falls.
    emitter_rig idle(*definition);
    idle.enter({0.0, 10.0, 0.0});
    for (int i = 0; i < 120; ++i)
        idle.tick(0.0f);
    EXPECT_LT(math_mat4_f64_translation(idle.body.physics_object->get_transform()).y, 9.0);
}
