/*
 * Emitters turn a magnitude per call into whole particles, and these tests fix that count, the
 * axes, ribbons, colours, motion and end of life. An emission adds magnitude × 100 / 60 to a
 * remainder that starts at 1, spawns the whole part and carries the fraction on. Strips work
 * differently: a call places a point or drags the newest one. The system's update then moves and
 * ages the particles by the emitter's definition. The tests change that definition directly,
 * before the emission or update it should affect.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/effects/c_particle_effect_definition.h"
#include "game/world/effects/c_particle_system.h"

#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// These are the world axes, but the emitter reads them as the directions of local y, x and z in
// that order, so a local x comes out as world y.
const mm_vec3 pemit_axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// A system whose definitions are set by the test, and an emitter of the chosen effect.
struct pemit_rig
{
    // Declared first and so destroyed last, after the handle to an emitter that uses the system's
    // definitions.
    c_particle_system system;
    c_particle_emitter_handle handle;
    c_particle_emitter* emitter = nullptr;

    explicit pemit_rig(e_particle_effect_type type = particle_effect_exhaust)
    {
        // The same seed for each rig gives two rigs the same draws, as long as they make the same
        // calls.
        mm_srand(3);
        handle = system.create_emitter(type);
        emitter = static_cast<c_particle_emitter*>(handle.get());
    }

    // This is the record the emitter itself reads, not a copy, so a change counts from the next
    // emit or update.
    c_particle_effect_definition& definition() { return *emitter->definition; }

    void emit(const mm_vec3_f64& at, float magnitude, const mm_vec3& velocity = {})
    {
        emitter->emit(at, velocity, {}, magnitude, 1.0f, pemit_axes[0], pemit_axes[1], pemit_axes[2], 1.0f);
    }
};
} // namespace

TEST(particle_emitter, the_first_call_gives_two_then_five_every_three_calls)
{
    pemit_rig rig;
    // 1 + 1.67 = 2.67 gives two particles and carries 0.67 on. Three further calls add exactly 5.
    rig.emit({}, 1.0f);
    EXPECT_EQ(rig.emitter->particles.size(), 2u);
    for (int call = 0; call < 30; ++call)
        rig.emit({}, 1.0f);
    // 1.0 + 31 × 100 / 60 due: 52 whole particles.
    EXPECT_NEAR(double(rig.emitter->particles.size()), 52.0, 1.0);
    const uint32_t before = rig.emitter->particles.size();
    for (int call = 0; call < 3; ++call)
        rig.emit({}, 1.0f);
    EXPECT_NEAR(double(rig.emitter->particles.size() - before), 5.0, 1.0);
}

// axis_a carries the local y, axis_b the local x, axis_c the local z.
TEST(particle_emitter, axes_carry_the_local_velocity_into_the_world)
{
    struct
    {
        mm_vec3 base;
        mm_vec3 world;
    } cases[] = {{{0.1f, 0, 0}, {0, 0.1f, 0}}, {{0, 0.1f, 0}, {0.1f, 0, 0}}, {{0, 0, 0.1f}, {0, 0, 0.1f}}};
    for (const auto& c : cases)
    {
        pemit_rig rig;
        rig.definition().velocity_base = c.base;
        // The default factor of 1 would pull the velocity to the still air's 0 in one update, and
        // the particle would not move.
        rig.definition().wind_factor = 0.0f;
        rig.emit({5.0, 5.0, 5.0}, 1.0f);
        ASSERT_FALSE(rig.emitter->particles.empty());
        // A copy, because the update changes the record in place and the old position is needed
        // afterwards.
        const particle_record before = rig.emitter->particles.get(0);
        expect_near(before.velocity, c.world);
        rig.system.update({});
        const particle_record& after = rig.emitter->particles.get(0);
        expect_near(mm_vec3{float(after.position.x - before.position.x), float(after.position.y - before.position.y),
                            float(after.position.z - before.position.z)},
                    c.world);
    }
}

TEST(particle_emitter, magnitude_zero_changes_nothing_for_billboards_and_breaks_a_strip)
{
    pemit_rig billboards;
    billboards.emit({}, 1.0f);
    const float remainder = billboards.emitter->emission_remainder;
    // The carried 0.67 is less than one particle, so adding 0 spawns nothing and leaves the
    // remainder exactly as it was.
    billboards.emit({}, 0.0f);
    EXPECT_EQ(billboards.emitter->particles.size(), 2u);
    EXPECT_EQ(billboards.emitter->emission_remainder, remainder);
    EXPECT_EQ(billboards.emitter->particles.get(1).strip_break, 0);

    pemit_rig strip(particle_effect_exhaust_strip);
    strip.definition().is_strip = true;
    strip.emit({}, 1.0f);
    EXPECT_EQ(strip.emitter->particles.get(0).strip_start, 1);
    // For a strip a zero magnitude is a signal: it adds no point but marks the newest one as the
    // end of its ribbon.
    strip.emit({}, 0.0f);
    EXPECT_EQ(strip.emitter->particles.size(), 1u);
    EXPECT_EQ(strip.emitter->particles.get(0).strip_break, 1);
    strip.emit({}, 1.0f);
    ASSERT_EQ(strip.emitter->particles.size(), 2u);
    EXPECT_EQ(strip.emitter->particles.get(1).strip_start, 1) << "a new ribbon starts after the break";
}

// The head follows the emitter until it is farther than the threshold from the point before
// it or has been dragged 15 times.
TEST(particle_emitter, a_strip_head_is_dragged_until_the_threshold_or_fifteen_drags)
{
    // The first two calls each place a point. With steps of 0.4 the head stands at 0.4, is dragged
    // to 0.8 and 1.2, and being past 1 lets the fifth call place the third point. Steps of 2.0
    // pass the threshold at once, so the third call does it. Steps of 0.01 stay below it, and
    // after 15 drags the eighteenth call places the point.
    struct
    {
        double step;
        uint32_t calls_to_third_point;
    } cases[] = {{0.01, 2 + 16}, {0.4, 2 + 3}, {2.0, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        pemit_rig rig(particle_effect_exhaust_strip);
        rig.definition().is_strip = true;
        rig.definition().strip_threshold = 1.0f;
        rig.definition().velocity_base = {0, 0, 0};
        uint32_t calls = 0;
        // The limit of 100 calls ends the loop if the third point never comes.
        while (rig.emitter->particles.size() < 3 && calls < 100)
        {
            rig.emit({c.step * calls, 0.0, 0.0}, 1.0f);
            ++calls;
        }
        EXPECT_EQ(calls, c.calls_to_third_point);
        EXPECT_EQ(rig.emitter->particles.get(1).strip_start, 0);
    }
}

TEST(particle_emitter, colour_variation_of_alpha_shifts_every_channel_alike)
{
    mm_srand(5);
    int lowest = 100;
    int highest = -100;
    for (int i = 0; i < 2000; ++i)
    {
        const mm_color8 c = particle_color_vary({100, 150, 200, 7}, {0, 0, 0, 10});
        const int offset = int(c.r) - 100;
        ASSERT_EQ(int(c.g) - 150, offset);
        ASSERT_EQ(int(c.b) - 200, offset);
        // The alpha that goes in, 7 here, is not kept: the result is opaque.
        ASSERT_EQ(c.a, 255);
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
    }
    // The offset runs from -10 up to but not including 10, and 2000 draws are enough to meet both
    // ends.
    EXPECT_EQ(lowest, -10);
    EXPECT_EQ(highest, 9);
    // Channels clamp at the ends.
    const mm_color8 clamped = particle_color_vary({250, 3, 128, 0}, {0, 0, 0, 0});
    EXPECT_EQ(clamped.r, 250);
    EXPECT_EQ(clamped.a, 255);
}

TEST(particle_emitter, a_dead_emitter_leaves_the_system_while_its_handle_stays)
{
    pemit_rig rig;
    rig.definition().lifetime = 0.0f;
    rig.emit({}, 1.0f);
    ASSERT_EQ(rig.emitter->particles.size(), 2u);
    // Death takes three updates: the first brings the life to 0, the second removes the particles,
    // and the third drops the empty emitter from the system.
    rig.system.update({});
    EXPECT_EQ(rig.emitter->particles.get(0).life, 0.0f) << "a lifetime of 0 dies on its first update";
    ASSERT_EQ(rig.system.emitters.size(), 1u);
    rig.system.update({});
    EXPECT_TRUE(rig.emitter->particles.empty());
    rig.system.update({});
    EXPECT_TRUE(rig.system.emitters.empty());
    EXPECT_EQ(rig.handle.get(), rig.emitter);
    EXPECT_FALSE(rig.emitter->alive);

    // A spawned burst lives on in the list alone.
    rig.system.spawn_effect(particle_effect_sparks, {}, {}, {}, 1.0f, 1.0f, pemit_axes[0], pemit_axes[1],
                            pemit_axes[2], 1.0f);
    ASSERT_EQ(rig.system.emitters.size(), 1u);
    // A count of one means that the system's list is the sole owner, so the burst goes when the
    // list lets go of it.
    EXPECT_EQ(rig.system.emitters.get(0).get_block()->count.load(), 1u);
}

// One call with a huge magnitude stops at the batch's size; a non-finite one adds nothing
// and later emissions go on as before.
TEST(particle_emitter, a_huge_or_non_finite_magnitude_stays_within_the_cap)
{
    pemit_rig rig;
    rig.emit({}, 1e30f);
    EXPECT_EQ(rig.emitter->particles.size(), c_particle_emitter::max_particles);
    rig.emit({}, 1.0f);
    EXPECT_EQ(rig.emitter->particles.size(), c_particle_emitter::max_particles);

    // The untouched rig is the control: both start from the same seed and remainder, so later
    // counts differ only if a bad magnitude left a trace.
    pemit_rig fresh;
    pemit_rig poisoned;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
        poisoned.emit({}, bad);
    // Not even the one particle that a new emitter gives at magnitude 0 may appear.
    EXPECT_TRUE(poisoned.emitter->particles.empty());
    // A NaN that got into the remainder would stay there and spoil each later sum, so the value
    // must be exactly the starting one.
    EXPECT_EQ(poisoned.emitter->emission_remainder, fresh.emitter->emission_remainder);
    for (int call = 0; call < 10; ++call)
    {
        fresh.emit({}, 1.0f);
        poisoned.emit({}, 1.0f);
    }
    EXPECT_EQ(poisoned.emitter->particles.size(), fresh.emitter->particles.size());
}

TEST(particle_emitter, particles_fly_fade_and_follow_the_wind)
{
    pemit_rig rig;
    c_particle_effect_definition& d = rig.definition();
    d.velocity_base = {0, 0, 0};
    d.wind_factor = 0.5f;
    d.velocity_acceleration = {0.0f, -0.01f, 0.0f};
    d.velocity_damping = 0.5f;
    d.lifetime = 1.0f;
    // A new emitter's first call yields one particle even at magnitude 0, at the point itself.
    rig.emit({1.0, 2.0, 3.0}, 0.0f);
    ASSERT_EQ(rig.emitter->particles.size(), 1u);
    expect_near(rig.emitter->particles.get(0).position, {1.0, 2.0, 3.0});
    rig.system.update({0.2f, 0.0f, 0.0f});
    const particle_record& p = rig.emitter->particles.get(0);
    // (0 + (0.2 - 0) × 0.5 + 0) × 0.5 along x, (0 + 0 - 0.01) × 0.5 along y.
    expect_near(p.velocity, {0.05f, -0.005f, 0.0f});
    // One update takes a sixtieth off, so a lifetime of 1 lasts 60 updates.
    EXPECT_NEAR(p.life, 1.0f - 1.0f / 60.0f, 1e-6f);
    // With a single particle both corners of the bounds fall on its new position, which shows that
    // they are measured after the move.
    expect_near(rig.emitter->bounds_min, p.position);
    expect_near(rig.emitter->bounds_max, p.position);
}
