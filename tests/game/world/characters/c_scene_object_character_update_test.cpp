/*
 * Runs whole character ticks in a physics scene and checks what comes out: movement, footstep and
 * landing sounds, world noises, animation state, physics mode and the flashlight. The movement
 * tests lay a floor, let the character settle, then set the controls with press before each tick.
 * Where sounds and noises are counted, those of the settling are left out by remembering the
 * pending count and clearing the noise records.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/effects/c_flare_registry.h"
#include "support/character_tick_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Positions of controls, not masks: left is 0, so the values cannot be combined with a bitwise or.
constexpr uint32_t tick_bit_left = 0;
constexpr uint32_t tick_bit_forward = 2;
constexpr uint32_t tick_bit_back = 3;
constexpr uint32_t tick_bit_sprint = 7;
constexpr uint32_t tick_bit_walk = 8;

// Away from the physics world's anchor box at the origin.
constexpr double tick_start_x = 6.0;
constexpr double tick_start_z = 4.0;

// A floor of 200 m by 200 m whose top is at height 0.
mm_physics_scene_object_box* tick_floor(character_tick_scene& s, double half = 100.0)
{
    mm_physics_scene_object_box* floor =
        s.scene.create_box({tick_start_x, -0.5, tick_start_z}, {float(half), 0.5f, float(half)}, 0.0f, 0, 0, false, false);
    s.scene.apply_queued_events();
    return floor;
}

// Standing still on the floor, the landing of the drop-in behind it.
void tick_settle(character_tick_scene& s)
{
    for (int i = 0; i < 120; ++i)
        s.tick();
    // A failed ASSERT returns from this helper alone; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(s.character.is_on_ground);
}

uint32_t tick_noises_of(const world_noise_list& noises, float radius, float strength)
{
    uint32_t n = 0;
    // The floats are compared exactly, and a noise with another radius or strength is passed over,
    // so the tests also compare records.size() to catch strays.
    for (uint32_t i = 0; i < noises.records.size(); ++i)
        if (noises.records.at(i)->radius == radius && noises.records.at(i)->strength == strength)
            ++n;
    return n;
}

struct tick_walk_case
{
    const char* name;
    std::vector<uint32_t> bits;
    int32_t ai_kind;
    // Steps expected in 300 ticks: 10 is one per 30 ticks, 20 one per 15 and 6 one per 50. With an
    // ai_kind of 1 the character walks too but makes none.
    uint32_t steps;
};

TEST(character_tick, walking_makes_footsteps_and_noise_at_the_gait_period)
{
    const tick_walk_case cases[] = {
        {"walk", {tick_bit_forward}, 0, 10},
        {"sprint", {tick_bit_forward, tick_bit_sprint}, 0, 20},
        {"slow walk", {tick_bit_forward, tick_bit_walk}, 0, 6},
        {"ai", {tick_bit_forward}, 1, 0},
    };
    for (const tick_walk_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fixes the random sequence, so that a run can be repeated.
        mm_srand(1);
        character_tick_scene s(tick_start_x, 1.2, tick_start_z);
        tick_floor(s);
        s.character.ai_kind = c.ai_kind;
        tick_settle(s);
        // Sounds from the drop onto the floor may already be pending; played(first) leaves them
        // out.
        const uint32_t first = s.sounds.pool.pending.size();
        s.noises.records.clear();
        const mm_vec3_f64 start = s.position();
        for (int i = 0; i < 300; ++i)
        {
            s.press(c.bits);
            s.tick();
        }
        // The look is along +z.
        EXPECT_GT(s.position().z - start.z, 3.0);
        EXPECT_LT(std::fabs(s.position().x - start.x), 0.5);
        const std::vector<std::string> played = s.played(first);
        EXPECT_EQ(played.size(), c.steps);
        for (size_t i = 0; i < played.size(); ++i)
        {
            EXPECT_EQ(played[i].rfind("footstep_", 0), 0u) << played[i];
            if (i > 0)
            {
                EXPECT_NE(played[i], played[i - 1]);
            }
        }
        EXPECT_EQ(tick_noises_of(s.noises, 5.0f, 25.0f), c.steps);
        // The same number as the line above, so footsteps were the sole source of noise.
        EXPECT_EQ(s.noises.records.size(), c.steps);
    }
}

TEST(character_tick, opposite_keys_cancel_and_backwards_plays_the_clips_backwards)
{
    character_tick_scene s(tick_start_x, 1.2, tick_start_z);
    tick_floor(s);
    tick_settle(s);
    const mm_vec3_f64 start = s.position();
    for (int i = 0; i < 60; ++i)
    {
        s.press({tick_bit_forward, tick_bit_back});
        s.tick();
    }
    EXPECT_LT(std::fabs(s.position().z - start.z), 0.05);
    EXPECT_LT(std::fabs(s.position().x - start.x), 0.05);
    EXPECT_GT(s.character.animator.play_direction, 0.99f);

    for (int i = 0; i < 30; ++i)
    {
        s.press({tick_bit_back});
        s.tick();
    }
    // The distance is still taken from the first start, which the cancelled keys left within 0.05
    // m.
    EXPECT_LT(s.position().z - start.z, -1.0);
    EXPECT_LT(s.character.animator.play_direction, -0.99f);
    // Sideways is within the look's reach: the clips play forwards again.
    for (int i = 0; i < 30; ++i)
    {
        s.press({tick_bit_left});
        s.tick();
    }
    EXPECT_GT(s.character.animator.play_direction, 0.99f);
}

TEST(character_tick, walking_off_the_edge_falls_after_thirty_airborne_ticks)
{
    character_tick_scene s(tick_start_x, 1.2, tick_start_z);
    // A half size of 2 puts the edge at z = 4 + 2 = 6, 2 m ahead of the start, since forward is
    // +z.
    tick_floor(s, 2.0);
    tick_settle(s);
    int airborne_seen = 0;
    // 240 ticks bound the walk; the check after the loop tells a finished count from one that ran
    // out of ticks.
    for (int i = 0; i < 240 && airborne_seen < 40; ++i)
    {
        s.press({tick_bit_forward});
        s.tick();
        if (s.character.is_on_ground)
        {
            EXPECT_EQ(airborne_seen, 0) << "back on the ground after leaving it";
            continue;
        }
        ++airborne_seen;
        EXPECT_EQ(s.character.airborne_ticks, uint32_t(airborne_seen));
        // Losing the floor for a moment does not change the animation: airborne tick 30 is still
        // ground, tick 31 is falling.
        EXPECT_EQ(s.character.animator.movement_state,
                  airborne_seen <= 30 ? character_animation_ground : character_animation_falling)
            << "airborne tick " << airborne_seen;
    }
    EXPECT_EQ(airborne_seen, 40);
}

TEST(character_tick, a_landing_needs_more_than_twenty_dry_airborne_ticks)
{
    for (const uint32_t airborne : {20u, 21u})
    {
        SCOPED_TRACE(airborne);
        character_tick_scene s(tick_start_x, 1.2, tick_start_z);
        mm_physics_scene_object_box* floor = tick_floor(s);
        tick_settle(s);
        const uint32_t first = s.sounds.pool.pending.size();
        s.noises.records.clear();
        mm_mat4_f64 away;
        // Moved far down rather than destroyed, so that the same box can return.
        away.m[13] = -1000.0;
        s.scene.set_transform(floor, away);
        // The floor left during this tick's step: the count starts on the next.
        s.tick();
        for (int i = 0; i < 100 && s.character.airborne_dry_ticks < airborne; ++i)
            s.tick();
        ASSERT_EQ(s.character.airborne_dry_ticks, airborne);
        ASSERT_FALSE(s.character.is_on_ground);
        // The floor comes back just under the foot before the next step.
        mm_mat4_f64 under;
        under.m[12] = tick_start_x;
        under.m[14] = tick_start_z;
        // The floor's centre is 0.5 below its top, and the top goes 0.21 below the sphere's
        // centre: a sphere at height 0 puts the floor's centre at -0.71 and its top at -0.21.
        under.m[13] = math_mat4_f64_translation(s.character.sphere->get_transform()).y - 0.5 - 0.21;
        s.scene.set_transform(floor, under);
        s.scene.apply_queued_events();
        s.tick();
        ASSERT_TRUE(s.character.is_on_ground);
        const std::vector<std::string> played = s.played(first);
        // The sound and the noise share the limit: 20 ticks give neither, 21 give one of each.
        if (airborne == 20)
        {
            EXPECT_TRUE(played.empty());
            EXPECT_EQ(s.noises.records.size(), 0u);
        }
        else
        {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].rfind("landing_", 0), 0u) << played[0];
            EXPECT_EQ(tick_noises_of(s.noises, 10.0f, 100.0f), 1u);
            EXPECT_EQ(s.noises.records.size(), 1u);
        }
    }
}

TEST(character_tick, another_peers_player_is_made_kinematic_every_tick)
{
    character_tick_scene s(tick_start_x, 1.2, tick_start_z);
    tick_floor(s);
    s.character.is_local = false;
    for (int i = 0; i < 3; ++i)
    {
        // Set back to dynamic before each tick, so that a tick that switched the mode just once
        // would fail.
        s.character.set_physics_mode(c_scene_object_character::mode_dynamic);
        s.tick();
        EXPECT_EQ(s.character.physics_kinematic, 1);
        EXPECT_EQ(s.character.physics_dynamic, 0);
        s.scene.apply_queued_events();
        EXPECT_EQ(s.character.capsule->collision_flags & 2u, 2u);
    }
}

TEST(character_tick, a_flashlight_follows_the_head_and_none_is_skipped)
{
    character_tick_scene s(tick_start_x, 1.2, tick_start_z);
    tick_floor(s);
    s.tick();
    s.character.flashlight.reset(new flare_glow_light());
    // The character owns the light, so this reference must not be used after the reset to null
    // below.
    const flare_glow_light& light = *s.character.flashlight.get();
    s.character.look_yaw = 0.7f;
    // The renderer writes the head point; here the head stands 0.6 m above the capsule.
    s.character.head_point = {0.0f, 0.6f, 0.0f};
    s.tick();
    const mm_vec3_f64 expected = math_mat4_f64_translation(s.character.get_flashlight_transform());
    EXPECT_DOUBLE_EQ(light.position.x, expected.x);
    EXPECT_DOUBLE_EQ(light.position.y, expected.y);
    EXPECT_DOUBLE_EQ(light.position.z, expected.z);
    EXPECT_GT(light.position.y, s.position().y);
    s.character.flashlight.reset(nullptr);
    s.tick();
}
} // namespace
