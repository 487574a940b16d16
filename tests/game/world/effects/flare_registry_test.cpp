/*
 * Runs flare records through their states on a real physics body and checks what each state leaves
 * behind in the body's damping, the sounds, the glow and the light colour. The rig owns the world,
 * sound pool, bank, particle system and registry that a flare's update touches, and steps a flare
 * until its state changes. Physics changes are queued, so the tests apply the queue before they
 * read the body. The last two tests need no rig: they check which records the registry lets go of
 * and how it derives a light's colour.
 */
#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_random.h"
#include "game/world/effects/c_flare_registry.h"
#include "game/world/effects/c_particle_system.h"

#include "support/positional_pool_fixture.h"
#include "support/vec_expect.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

namespace
{
// A flare's world: a Bullet body, the positional pool on the null device with the bank's two
// flare sounds, and the particle system its glow emits into.
struct flare_rig
{
    // Members are destroyed in reverse order, so the registry and its records go before the
    // particle system, bank, pool and physics world declared above it.
    world_scene physics;
    positional_pool_fixture audio;
    c_audio_sound_bank bank;
    c_particle_system particles;
    c_flare_registry registry;
    mm_physics_scene_object* body = nullptr;

    flare_rig()
    {
        // A fixed seed makes the random stretch of the fuse and burn times the same on every run.
        mm_srand(6);
        const uint32_t ignite = audio_sound_id_of(mm_string("audio/fx4/flare_ignite.ogg"));
        const uint32_t burn = audio_sound_id_of(mm_string("audio/fx4/flare_burn.ogg"));
        // gtest's ASSERT macros cannot be used in a constructor because they return from the
        // function. A failed lookup is therefore only reported here, and the modulo below keeps
        // the slot index in range.
        EXPECT_LT(ignite, audio_sound_count);
        EXPECT_LT(burn, audio_sound_count);
        bank.slots[ignite % audio_sound_count] = audio.tone("flare_ignite.wav", 4800);
        bank.slots[burn % audio_sound_count] = audio.tone("flare_burn.wav", 4800);
        body = physics.create_sphere({0.0, 5.0, 0.0}, 0.1f, 1.0f, 1, 0xFFFFFFFFu, false);
        // The sphere's creation is queued like any other change, so it is applied before a test
        // uses the body.
        physics.apply_queued_events();
    }

    // Ticks until the flare leaves `state`, at most `limit`.
    uint32_t run_out(c_flare_record& flare, uint32_t state, uint32_t limit)
    {
        // A result equal to `limit` means the flare may never have left the state; the limit keeps
        // such a flare from hanging the test. The last update counted is the one that changed the
        // state.
        uint32_t ticks = 0;
        while (flare.state == state && ticks < limit)
        {
            flare.update(physics, body, {1.0f, 0.0f, 0.0f}, &audio.pool, &bank);
            // Each update may queue physics changes, so the queue is emptied every 64 ticks in a
            // long run and once more at the end, which lets the caller read the body's final
            // damping.
            if (++ticks % 64 == 0)
                physics.apply_queued_events();
        }
        physics.apply_queued_events();
        return ticks;
    }
};
} // namespace

TEST(flare_registry, a_launched_flare_fuses_burns_burns_out_and_finishes)
{
    flare_rig rig;
    c_flare_record_handle held =
        rig.registry.add_flare(rig.particles, {0.0, 5.0, 0.0}, {255, 0, 0, 255}, flare_state_fuse, 1, 0, 0, true);
    // The handle stays in scope for the whole test, so the record behind this reference lives on
    // too.
    c_flare_record& flare = *held.get();
    // Short: a fifth of 300 s, and up to a fifth longer; the plain fuse of 0.2 s likewise.
    EXPECT_GE(flare.burn_time, 60.0f);
    EXPECT_LE(flare.burn_time, 72.0f);
    EXPECT_GE(flare.fuse_time, 0.2f);
    EXPECT_LE(flare.fuse_time, 0.24f);

    // Read before the run, so the expected tick count does not depend on what the updates do to
    // the field.
    const float fuse = flare.fuse_time;
    const uint32_t fuse_ticks = rig.run_out(flare, flare_state_fuse, 1000);
    EXPECT_NEAR(double(fuse_ticks), double(fuse / c_flare_record::tick_seconds), 1.0);
    EXPECT_EQ(flare.state, flare_state_burning);
    EXPECT_EQ(flare.sounds_started, 0);
    EXPECT_FLOAT_EQ(rig.body->linear_damping, 0.2f);
    // Asserted because the next line reads through the pointer.
    ASSERT_NE(flare.flare.list, nullptr);
    EXPECT_EQ(flare.flare.list->kind, 0) << "the fuse glows with small particles";

    const float burn = flare.burn_time;
    // One burning update by hand: the sounds are not started on the tick that ends the fuse but on
    // the first tick spent burning. The run below adds 1 to its count for this update.
    flare.update(rig.physics, rig.body, {}, &rig.audio.pool, &rig.bank);
    ASSERT_EQ(flare.sounds_started, 1);
    const c_audio_positional_sound* ignite = flare.sounds[0].get();
    const c_audio_positional_sound* loop = flare.sounds[1].get();
    ASSERT_NE(ignite, nullptr);
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(ignite->looping);
    EXPECT_TRUE(loop->looping);
    EXPECT_FLOAT_EQ(loop->gain, 0.2f);
    // Two channels are expected, one for the single ignition sound and one for the looping burn.
    rig.audio.pool.update();
    EXPECT_EQ(rig.audio.channels_used(), 2u);
    EXPECT_EQ(flare.flare.list->kind, 1);

    flare.position = {3.0, 6.0, 0.0};
    const uint32_t burn_ticks = 1 + rig.run_out(flare, flare_state_burning, 10000);
    EXPECT_NEAR(double(burn_ticks), double(burn / c_flare_record::tick_seconds), 2.0);
    EXPECT_EQ(flare.state, flare_state_burnt_out);
    EXPECT_FALSE(flare.sounds[0].holds_sound()) << "stopped at burn-out";
    EXPECT_FALSE(flare.sounds[1].holds_sound());
    rig.audio.pool.update();
    EXPECT_EQ(rig.audio.channels_used(), 0u);
    EXPECT_EQ(flare.flare.list->active, 0);

    const uint32_t after_ticks = rig.run_out(flare, flare_state_burnt_out, 5000);
    EXPECT_NEAR(double(after_ticks), 30.0 / double(c_flare_record::tick_seconds), 2.0);
    EXPECT_EQ(flare.state, flare_state_finished);

    // The glow fades out of the system once burnt out.
    for (int tick = 0; tick < 700 && !rig.particles.flare_lists.empty(); ++tick)
        rig.particles.update({});
    EXPECT_TRUE(rig.particles.flare_lists.empty());
    // The record's own link to the glow must be null once the system has dropped the list, or it
    // would point at a list that is gone.
    EXPECT_EQ(flare.flare.list, nullptr);
}

TEST(flare_registry, a_drifting_flare_waits_longer_and_follows_the_wind)
{
    flare_rig rig;
    c_flare_record_handle held =
        rig.registry.add_flare(rig.particles, {}, {255, 255, 255, 255}, flare_state_fuse, 0, 1, 0, false);
    c_flare_record& flare = *held.get();
    // Both times again stretch by up to a fifth: 4 × 1.2 = 4.8 s for the fuse and 180 × 1.2 = 216
    // s for the burn.
    EXPECT_GE(flare.fuse_time, 4.0f);
    EXPECT_LE(flare.fuse_time, 4.8f);
    EXPECT_GE(flare.burn_time, 180.0f);
    EXPECT_LE(flare.burn_time, 216.0f);
    // Set by hand to skip the fuse; the update below then runs as a burning one, with neither pool
    // nor bank.
    flare.state = flare_state_burning;
    flare.update(rig.physics, rig.body, {}, nullptr, nullptr);
    rig.physics.apply_queued_events();
    EXPECT_FLOAT_EQ(rig.body->linear_damping, 0.98f) << "a drifting flare hangs in the air";
    EXPECT_EQ(flare.sounds_started, 0) << "no sound system, no sounds";

    // Made and finished flares only set the damping.
    flare.state = flare_state_finished;
    const float burn = flare.burn_time;
    // No body is passed, so a finished flare must manage without one, and its burn time must stay
    // as it was.
    flare.update(rig.physics, nullptr, {}, nullptr, nullptr);
    EXPECT_EQ(flare.burn_time, burn);
}

TEST(flare_registry, records_nobody_else_holds_are_dropped_in_order)
{
    c_particle_system particles;
    c_flare_registry registry;
    c_flare_record_handle first = registry.add_flare(particles, {}, {}, flare_state_made, 0, 0, 0, false);
    c_flare_record_handle second = registry.add_flare(particles, {}, {}, flare_state_made, 0, 0, 0, false);
    c_flare_record_handle third = registry.add_flare(particles, {}, {}, flare_state_made, 0, 0, 0, false);
    mm_shared_data<flare_glow_light> light = registry.add_light({}, {255, 0, 0, 255});
    // The test still holds a handle to each record, so this first sweep must remove nothing.
    registry.drop_unheld();
    EXPECT_EQ(registry.flares.size(), 3u);
    // The addresses are noted before the sweep, so the checks below prove that the same records
    // survive in the same order, not just that two are left.
    const c_flare_record* kept_first = first.get();
    const c_flare_record* kept_third = third.get();
    // Giving up the handle leaves the registry as the only holder. One sweep then clears both the
    // flare and the light.
    second.release();
    light.release();
    registry.drop_unheld();
    ASSERT_EQ(registry.flares.size(), 2u);
    EXPECT_EQ(registry.flares.get(0).get(), kept_first);
    EXPECT_EQ(registry.flares.get(1).get(), kept_third);
    EXPECT_TRUE(registry.lights.empty());
}

TEST(flare_registry, a_glow_light_keeps_hue_and_saturation_at_full_value)
{
    // Scaling the largest channel up to 1 gives the expected light: 100 red becomes 1 and an even
    // 40 becomes white. Black has no largest channel to scale by and also comes out white.
    struct
    {
        mm_color8 colour;
        mm_vec3 light;
    } cases[] = {{{255, 0, 0, 255}, {1, 0, 0}},
                 {{100, 0, 0, 255}, {1, 0, 0}},
                 {{0, 60, 0, 255}, {0, 1, 0}},
                 {{40, 40, 40, 255}, {1, 1, 1}},
                 {{0, 0, 0, 255}, {1, 1, 1}}};
    c_flare_registry registry;
    for (const auto& c : cases)
    {
        mm_shared_data<flare_glow_light> light = registry.add_light({1.0, 2.0, 3.0}, c.colour);
        expect_near(light.get()->light_colour, c.light, 0.01f);
        EXPECT_EQ(light.get()->factor, 1.0f);
    }
}
