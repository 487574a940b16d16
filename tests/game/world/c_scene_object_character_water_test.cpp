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
} // namespace
