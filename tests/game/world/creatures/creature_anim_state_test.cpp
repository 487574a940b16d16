/*
 * Drives creature_anim_state_set with hand-filled inputs and checks which state it chooses, how
 * that state's 16-bit time advances and how the weights go during a fade. One update call is one
 * tick: it picks a state from the inputs, moves the clip time on and carries the fade forward. The
 * set remembers its current and previous state, so the order and number of updates matter. SetUp
 * binds it to a small rig of named clips before each test.
 */
#include "game/world/creatures/creature_anim_state.h"

#include "game/world/characters/animation/c_anim_rig.h"

#include <gtest/gtest.h>

namespace
{

// A rig whose clips have only names: "Idle" capitalised, no "walk" and no "run".
class creature_anim_state_test : public testing::Test
{
protected:
    c_anim_rig rig;
    creature_anim_state_set anim;

    void SetUp() override
    {
        // The position in this array becomes the clip number: "Idle" is 2, "sit_idle" 3 and "SWIM"
        // 4. "jump_idle" stands at 0, so that is what a missing walk or run falls back on.
        const char* names[] = {"jump_idle", "sit", "Idle", "sit_idle", "SWIM"};
        rig.clips.resize(5);
        for (uint32_t i = 0; i < 5; ++i)
            rig.clips.data[i].name.assign_c_string(names[i]);
        anim.init(rig);
    }

    // The two factors turn speed into a playing rate, so a walk at 0.25 plays at 0.25 x 6 = 1.5
    // times the base step. The other inputs keep their defaults, which describe a creature
    // standing on dry ground.
    static creature_anim_inputs creature_anim_test_moving(float speed)
    {
        creature_anim_inputs in;
        in.speed = speed;
        in.walk_rate_factor = 6.0f;
        in.run_rate_factor = 3.0f;
        return in;
    }
};

} // namespace

TEST_F(creature_anim_state_test, clips_bind_by_folded_name_and_missing_ones_play_clip_zero)
{
    EXPECT_EQ(anim.states[creature_anim_idle].clip, 2);
    EXPECT_EQ(anim.states[creature_anim_sit_idle].clip, 3);
    EXPECT_EQ(anim.states[creature_anim_swim].clip, 4);
    EXPECT_EQ(anim.states[creature_anim_walk].clip, 0);
    // A 0 does not tell a missing clip from the rig's real first clip, so it cannot be used to
    // find out whether a clip exists.
    EXPECT_EQ(anim.states[creature_anim_run].clip, 0);
    // The follow-up is a pointer into the same set. A memberwise copy would keep pointing at the
    // states of the original.
    EXPECT_EQ(anim.states[creature_anim_sit].follow_up, &anim.states[creature_anim_sit_idle]);

    anim.update(creature_anim_test_moving(0.2f));
    // The missing clip changes what is played, not which state is chosen.
    EXPECT_EQ(anim.current, creature_anim_walk);
    EXPECT_EQ(anim.states[anim.current].clip, 0);
}

TEST_F(creature_anim_state_test, a_seated_creature_plays_sit_once_then_loops_sit_idle)
{
    creature_anim_inputs seated;
    seated.sitting = true;
    int ticks_in_sit = 0;
    anim.update(seated);
    ASSERT_EQ(anim.current, creature_anim_sit);
    // The bound of 100 ends the loop even if "sit" were never to finish.
    while (anim.current == creature_anim_sit && ticks_in_sit < 100)
    {
        // Counts the updates spent in "sit", the one before the loop included. After 43 of them
        // the time is 64500; another step would give 66000, beyond the 65535 a 16-bit time can
        // hold.
        ++ticks_in_sit;
        anim.update(seated);
    }
    // 1500 a tick: the 44th step would run past the end.
    EXPECT_EQ(ticks_in_sit, 43);
    EXPECT_EQ(anim.current, creature_anim_sit_idle);
    EXPECT_EQ(anim.previous, creature_anim_sit);

    uint16_t last = anim.states[creature_anim_sit_idle].time;
    bool looped = false;
    // At the base step of 1500 a loop takes about 44 ticks, so 200 ticks give it room to wrap
    // several times.
    for (int i = 0; i < 200; ++i)
    {
        anim.update(seated);
        ASSERT_EQ(anim.current, creature_anim_sit_idle) << i;
        // The time grows from tick to tick, so a smaller value than the last one means that the
        // clip has started again.
        looped = looped || anim.states[creature_anim_sit_idle].time < last;
        last = anim.states[creature_anim_sit_idle].time;
    }
    EXPECT_TRUE(looped);
    // The finished "sit" holds its last frame while it fades out.
    EXPECT_EQ(anim.states[creature_anim_sit].time, 65535);
}

TEST_F(creature_anim_state_test, a_second_switch_within_a_fade_keeps_the_weights_continuous)
{
    // A fade takes 30 ticks, so after 40 the first one is over and the blend stands at exactly 1.
    for (int i = 0; i < 40; ++i)
        anim.update(creature_anim_test_moving(0.0f));
    ASSERT_EQ(anim.blend, 1.0f);
    for (int i = 0; i < 10; ++i)
        anim.update(creature_anim_test_moving(0.2f));
    ASSERT_EQ(anim.current, creature_anim_walk);
    const float walk_weight = anim.blend;
    // The switching tick starts the fade at 0; nine ticks of fade follow.
    EXPECT_NEAR(walk_weight, 9.0f / 30.0f, 1e-5f);

    // The walk has reached 0.3 and gains one more thirtieth in this tick, so it fades out from
    // 0.333 and the run starts at a blend of 0.667. Starting the new fade at 0 would make the walk
    // jump from 0.3 to full weight.
    anim.update(creature_anim_test_moving(0.8f));
    ASSERT_EQ(anim.current, creature_anim_run);
    ASSERT_EQ(anim.previous, creature_anim_walk);
    // The walk goes on with the weight it had reached this tick, now as the state fading out.
    EXPECT_NEAR(1.0f - anim.blend, walk_weight + 0.033333335f, 1e-5f);
}

TEST_F(creature_anim_state_test, walking_speed_scales_the_step_and_a_negative_one_runs_backwards)
{
    anim.update(creature_anim_test_moving(0.25f));
    ASSERT_EQ(anim.current, creature_anim_walk);
    // 15 x 100 x (0.25 x 6) = 2250: one and a half times the base step.
    EXPECT_EQ(anim.states[creature_anim_walk].time, 2250);
    anim.update(creature_anim_test_moving(0.25f));
    EXPECT_EQ(anim.states[creature_anim_walk].time, 4500);

    // -0.05 x 6 = -0.3 of the base step, so the time falls by 450 a tick, from 4500 to 4050. A
    // speed below zero still chooses the walk and plays it in reverse.
    anim.update(creature_anim_test_moving(-0.05f));
    EXPECT_EQ(anim.current, creature_anim_walk);
    EXPECT_EQ(anim.states[creature_anim_walk].time, 4050);
    // Nine more steps of 450 take the remaining 4050 to exactly 0, so the next one has to wrap
    // round to the end of the clip.
    for (int i = 0; i < 9; ++i)
        anim.update(creature_anim_test_moving(-0.05f));
    EXPECT_EQ(anim.states[creature_anim_walk].time, 0);
    anim.update(creature_anim_test_moving(-0.05f));
    EXPECT_EQ(anim.states[creature_anim_walk].time, 65536 - 450);
}

// Several inputs can hold at once, so the order in which they are tested decides. The rows put two
// claims against each other and run on one set without a reset, so the result must not depend on
// the state before.
TEST_F(creature_anim_state_test, the_inputs_choose_in_their_order)
{
    struct case_row
    {
        const char* what;
        creature_anim_inputs in;
        int32_t state;
    };
    creature_anim_inputs carried_and_petted;
    carried_and_petted.picked_up = true;
    carried_and_petted.happy = true;
    creature_anim_inputs petted_lying;
    petted_lying.happy = true;
    petted_lying.lying = true;
    creature_anim_inputs lying_seated;
    lying_seated.lying = true;
    lying_seated.sitting = true;
    // 0.01 already counts as moving in water, while 0.009 in the standing row does not count on
    // land.
    creature_anim_inputs swimming = creature_anim_test_moving(0.01f);
    swimming.submersion = 0.3f;
    swimming.on_ground = false;
    creature_anim_inputs floating = creature_anim_test_moving(0.0f);
    floating.submersion = 0.3f;
    // On the ground this speed would choose the run; off it the jump clip wins.
    creature_anim_inputs falling = creature_anim_test_moving(0.9f);
    falling.on_ground = false;
    const case_row cases[] = {
        {"carried wins", carried_and_petted, creature_anim_picked_up},
        {"petted over lying", petted_lying, creature_anim_idle_happy},
        {"lying over sitting", lying_seated, creature_anim_laydown},
        {"swimming over airborne", swimming, creature_anim_swim},
        {"floating", floating, creature_anim_swim_idle},
        {"airborne", falling, creature_anim_jump_idle},
        {"backing away", creature_anim_test_moving(-0.02f), creature_anim_walk},
        {"standing", creature_anim_test_moving(0.009f), creature_anim_idle},
        {"running", creature_anim_test_moving(0.5f), creature_anim_run},
    };
    for (const case_row& c : cases)
    {
        anim.update(c.in);
        EXPECT_EQ(anim.current, c.state) << c.what;
    }
}
