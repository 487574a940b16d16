#include "support/character_tick_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr uint32_t swim_bit_forward = 2;
constexpr uint32_t swim_bit_back = 3;
constexpr uint32_t swim_bit_crouch = 5;

// A character dropped into the world's own still ocean (surface at height 0), away from the
// physics world's anchor box.
struct swim_scene : character_tick_scene
{
    c_scene_ocean sea;

    swim_scene() : character_tick_scene(6.0, 1.0, 4.0) { ocean = &sea; }

    // Until it floats: swimming and neither sunk nor out of the water.
    void settle_afloat()
    {
        for (int i = 0; i < 300; ++i)
            tick();
        ASSERT_EQ(character.animator.movement_state, character_animation_swimming);
        ASSERT_GT(character.submersion, 0.0f);
        ASSERT_LT(character.submersion, 1.0f);
    }

    double horizontal_drift(uint32_t bit, int ticks)
    {
        const mm_vec3_f64 start = position();
        for (int i = 0; i < ticks; ++i)
        {
            press({bit});
            tick();
        }
        const mm_vec3_f64 end = position();
        return std::hypot(end.x - start.x, end.z - start.z);
    }
};

TEST(character_swim, a_dropped_character_floats_and_swims_forwards_only)
{
    swim_scene s;
    s.settle_afloat();
    EXPECT_FALSE(s.character.is_diving);
    EXPECT_EQ(s.character.water_surface_height, 0.0f);
    EXPECT_LT(s.horizontal_drift(swim_bit_back, 60), 0.05);
    EXPECT_GT(s.horizontal_drift(swim_bit_forward, 60), 0.5);
}

TEST(character_swim, crouching_afloat_dives_and_diving_ends_the_tick_it_is_above_nine_tenths)
{
    swim_scene s;
    s.settle_afloat();
    ASSERT_LT(s.character.submersion, 0.9f);
    s.tick();
    EXPECT_EQ(s.character.buoyancy_factor, 12.0f);
    // The crouch control dives: this tick's buoyancy is the diver's; afloat above 0.9 the
    // same tick ends the dive, and the next tick floats again.
    s.press({swim_bit_crouch});
    s.tick();
    EXPECT_EQ(s.character.buoyancy_factor, 9.0f);
    EXPECT_FALSE(s.character.is_diving);
    s.press({});
    s.tick();
    EXPECT_EQ(s.character.buoyancy_factor, 12.0f);
}
// Under water the dive follows the view: looking down while diving forwards goes down,
// looking up goes up.
TEST(character_swim, diving_follows_the_look_down_and_up)
{
    double depth_change[2] = {0.0, 0.0};
    // A positive pitch looks down.
    const float pitches[2] = {0.8f, -0.8f};
    for (int i = 0; i < 2; ++i)
    {
        character_tick_scene s(6.0, -4.0, 4.0);
        c_scene_ocean sea;
        s.ocean = &sea;
        for (int t = 0; t < 3; ++t)
        {
            s.press({swim_bit_crouch});
            s.tick();
        }
        const double start = s.position().y;
        for (int t = 0; t < 60; ++t)
        {
            s.character.look_pitch = pitches[i];
            s.character.seat_look_pitch = pitches[i];
            s.press({swim_bit_crouch, swim_bit_forward});
            s.tick();
            ASSERT_TRUE(s.character.is_diving) << "tick " << t;
        }
        depth_change[i] = s.position().y - start;
    }
    EXPECT_LT(depth_change[0], -0.3);
    EXPECT_GT(depth_change[1], depth_change[0] + 0.6);
}
} // namespace
