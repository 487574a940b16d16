/*
 * Calls character_update_idle_behaviour by hand and reads back what it left in the AI controller
 * and the animator: a yaw to turn to, a gesture as the override entry, and the counters that pace
 * both. Noticing and turning happen only on some calls, so the tests either count calls or set a
 * counter to its period to make a step due at once. Gestures also need a state table in the
 * animator, which the last test creates first.
 */
#include "game/world/characters/character_idle_behaviour.h"

#include "game/world/characters/c_scene_object_character.h"
#include "support/character_tick_scene.h"

#include <gtest/gtest.h>

namespace
{
// An AI person at the origin looking along +z, and a reference at (x, 0, z).
struct idle_pair
{
    c_scene_object_character person{nullptr, 0.0, 0.0, 0.0, 1};
    c_scene_object_character reference;

    idle_pair(double x, double z) : reference(nullptr, x, 0.0, z, 0)
    {
        person.ai_kind = 1;
        // The vector points against the look: -0.5 on z means looking along +z, which is why a
        // reference at z = 30 counts as ahead.
        person.facing_vector = {0.0f, 0.0f, -0.5f};
    }
};

TEST(character_idle, players_and_seated_people_never_turn_or_gesture)
{
    for (const bool seated : {false, true})
    {
        idle_pair p(0.0, -8.0);
        if (seated)
            p.person.attachment_state = character_attachment_seated;
        else
            p.person.ai_kind = 0;
        // A yaw of 1 that is still there afterwards proves that nothing wrote to it. The reference
        // stands behind and the gesture wait has run out, so for an AI person on foot both actions
        // would be due.
        p.person.ai_controller.target_yaw = 1.0f;
        p.person.ai_controller.emote_wait = 0;
        for (int i = 0; i < 100; ++i)
            character_update_idle_behaviour(&p.reference, p.person);
        EXPECT_EQ(p.person.look_yaw, 0.0f);
        EXPECT_EQ(p.person.ai_controller.target_yaw, 1.0f);
        EXPECT_EQ(p.person.animator.override_entry, nullptr);
    }
}

TEST(character_idle, noticed_at_fifty_metres_turning_beyond_a_radian_faced_within_ten)
{
    // In front at 30 m: noticed, within a radian, no turn.
    idle_pair ahead(0.0, 30.0);
    for (int i = 0; i < 6; ++i)
        character_update_idle_behaviour(&ahead.reference, ahead.person);
    EXPECT_TRUE(ahead.person.ai_controller.reference_near);
    EXPECT_EQ(ahead.person.ai_controller.target_yaw, 0.0f);

    // Behind at 30 m: turns on the sixth call.
    idle_pair behind(0.0, -30.0);
    for (int i = 0; i < 5; ++i)
        character_update_idle_behaviour(&behind.reference, behind.person);
    EXPECT_EQ(behind.person.ai_controller.target_yaw, 0.0f);
    character_update_idle_behaviour(&behind.reference, behind.person);
    // Straight behind is half a turn either way, so the sign is left open.
    EXPECT_NEAR(std::fabs(behind.person.ai_controller.target_yaw), 3.14159265f, 1e-5f);

    // To the side at 8 m, in front of the look: faced every sixth call.
    idle_pair near(8.0, 0.5);
    for (int call = 1; call <= 12; ++call)
    {
        // Cleared before each call, so a non-zero yaw was written by this very call; that happens
        // on calls 6 and 12.
        near.person.ai_controller.target_yaw = 0.0f;
        character_update_idle_behaviour(&near.reference, near.person);
        EXPECT_EQ(near.person.ai_controller.target_yaw != 0.0f, call % 6 == 0) << call;
    }
}

TEST(character_idle, gestures_wave_far_cycle_near_and_an_empty_list_only_restarts_the_wait)
{
    character_tick_scene s(6.0, 0.0, 4.0);
    c_scene_object_character& person = s.character;
    person.animator.create_state_table(1.7f, person.rigs[c_scene_object_character::rig_body]);
    person.ai_kind = 1;
    person.is_on_ground = true;
    person.is_diving = false;
    person.facing_vector = {0.0f, 0.0f, -0.5f};
    character_ai_controller& ai = person.ai_controller;

    // Nothing to play: the wait restarts.
    ai.emote_wait = 0;
    ai.emote_list_counter = 0;
    // Swimming with the list counter at 0 leaves no gesture to choose from.
    person.animator.set_movement_state(character_animation_swimming);
    character_update_idle_behaviour(nullptr, person);
    EXPECT_GE(ai.emote_wait, 400);
    EXPECT_LT(ai.emote_wait, 800);
    EXPECT_EQ(person.animator.override_entry, nullptr);

    // Far from everyone, variant 1 waves big.
    person.animator.set_movement_state(character_animation_ground);
    person.animator.set_speed_level(0);
    person.animator.idle_variant = 1;
    // A counter at its period makes the list due for rebuilding on the next call; without it the
    // list would still be empty from the swimming step.
    ai.emote_list_counter = ai.emote_list_period;
    ai.emote_wait = 0;
    // A null reference is valid and counts as nobody near.
    character_update_idle_behaviour(nullptr, person);
    ASSERT_GT(ai.idle_emotes.size(), 1u);
    EXPECT_EQ(person.animator.override_entry, person.animator.slots[c_character_animator::slot_emote_wave_big]);

    // Noticed near: the next gesture of the list, in turn.
    c_scene_object_character reference(nullptr, 6.0, 0.0, 14.0, 0);
    // Makes the check for a near reference due on the first round; the second round relies on
    // reference_near staying set.
    ai.notice_counter = ai.notice_period;
    for (int round = 0; round < 2; ++round)
    {
        person.animator.override_entry = nullptr;
        // The index wraps at the end of the list: with three gestures, index 2 is followed by 0.
        const uint32_t next = ai.idle_emote_index + 1 >= ai.idle_emotes.size() ? 0 : ai.idle_emote_index + 1;
        ai.emote_wait = 0;
        character_update_idle_behaviour(&reference, person);
        EXPECT_TRUE(ai.reference_near);
        EXPECT_EQ(ai.idle_emote_index, next);
        EXPECT_EQ(person.animator.override_entry, *ai.idle_emotes.at(next));
    }
}
} // namespace
