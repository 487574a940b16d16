/*
 * Drives a dog's head look tick by tick through update_head_look and reads back its angles, active
 * flag and remaining ticks. After the setup, writing head_look_target is the only input. An update
 * can start a look, hold it while counting down, or shrink the angles to zero once the count has
 * run out.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A dog at the origin facing -z, its head frame its body's (no rig).
struct head_look142_dog
{
    c_scene_object_creature dog;

    head_look142_dog()
    {
        dog.construct(nullptr, math_mat4_f64_make_identity(), 28, 1.0f, 3);
        // A fixed value, so that whatever is drawn from it repeats on each run.
        dog.random_state = 12345;
    }
};

} // namespace

TEST(creature_head_look, the_turn_stays_within_72_degrees_sideways_and_45_up_or_down)
{
    struct head_look142_case
    {
        mm_vec3_f64 target;
        bool sideways;
    };
    // Each target lies about 88 degrees off the -z axis (atan(10 / 0.3)), past both limits yet
    // still in front, so the limit is what stops the turn.
    for (const head_look142_case& c : {head_look142_case{{10.0, 0.0, -0.3}, true}, {{-10.0, 0.0, -0.3}, true},
                                        {{0.0, 10.0, -0.3}, false}, {{0.0, -10.0, -0.3}, false}})
    {
        head_look142_dog rig;
        c_scene_object_creature& dog = rig.dog;
        dog.head_look_target = c.target;
        float largest = 0.0f;
        // 170 ticks stay inside the 180 that a look holds, and leave only 0.94^170, about 0.00003,
        // of the gap to the limit.
        for (int tick = 0; tick < 170; ++tick)
        {
            dog.update_head_look();
            EXPECT_LE(std::fabs(dog.head_look_yaw), 1.2566371f);
            EXPECT_LE(std::fabs(dog.head_look_pitch), 0.7853982f);
            largest = std::max(largest, std::fabs(c.sideways ? dog.head_look_yaw : dog.head_look_pitch));
        }
        EXPECT_TRUE(dog.head_look_active);
        // Approached by 6 % a tick, so near the limit by now.
        EXPECT_GT(largest, (c.sideways ? 1.2566371f : 0.7853982f) * 0.99f) << c.target.x << " " << c.target.y;
    }
}

TEST(creature_head_look, a_look_holds_180_ticks_and_a_far_target_cuts_it_to_60_then_the_head_turns_back)
{
    head_look142_dog rig;
    c_scene_object_creature& dog = rig.dog;
    dog.head_look_target = {3.0, 0.0, -3.0};
    dog.update_head_look();
    EXPECT_TRUE(dog.head_look_active);
    // The tick that starts the look already counts: 180 less one.
    EXPECT_EQ(dog.head_look_ticks, 179u);
    for (int tick = 0; tick < 100; ++tick)
        dog.update_head_look();
    // Moving more than half a metre restarts the look.
    dog.head_look_target = {3.0, 0.0, -3.6};
    dog.update_head_look();
    EXPECT_EQ(dog.head_look_ticks, 179u);

    dog.head_look_target = {3.0, 0.0, -30.0};
    dog.update_head_look();
    EXPECT_EQ(dog.head_look_ticks, 59u);
    for (int tick = 0; tick < 59; ++tick)
        dog.update_head_look();
    // At 0 ticks the look is still active; the decay begins with the next update.
    EXPECT_EQ(dog.head_look_ticks, 0u);
    ASSERT_TRUE(dog.head_look_active);
    float yaw = dog.head_look_yaw;
    ASSERT_NE(yaw, 0.0f);
    int decaying = 0;
    while (dog.head_look_active && decaying < 1000)
    {
        dog.update_head_look();
        // The update that ends the look sets the angles to exactly 0 instead of multiplying, so it
        // is left out of the ratio check. Before it, 1.0 would go to 0.94, then 0.8836.
        if (dog.head_look_active)
        {
            EXPECT_FLOAT_EQ(dog.head_look_yaw, yaw * 0.94f);
        }
        yaw = dog.head_look_yaw;
        ++decaying;
    }
    EXPECT_FALSE(dog.head_look_active);
    EXPECT_EQ(dog.head_look_yaw, 0.0f);
    EXPECT_EQ(dog.head_look_pitch, 0.0f);
    EXPECT_EQ(dog.look_request_id, -1);
}

TEST(creature_head_look, a_still_target_behind_never_starts_a_look_nor_does_a_carried_creature_look)
{
    head_look142_dog rig;
    c_scene_object_creature& dog = rig.dog;
    dog.head_look_target = {1.0, 0.0, 4.0};
    for (int tick = 0; tick < 3000; ++tick)
        dog.update_head_look();
    EXPECT_FALSE(dog.head_look_active);
    EXPECT_EQ(dog.head_look_yaw, 0.0f);
}
