/*
 * Drives a character animator over the generated male body and checks which state entry it shows,
 * how its fades run and how far an update moves the frame. Setters such as set_speed_level and
 * set_movement_state choose the target entry, and update then moves the blend weight and the
 * frames until playing and target are the same. An override entry, such as a jump, landing or
 * emote, shows on top of that base until it ends or is cleared. The fixture's settle and
 * finish_override run these two processes to their end, so a test can start from a steady state.
 * Frames are 16-bit and wrap.
 */
#include "game/world/characters/animation/c_character_animator.h"

#include "support/survivor_rig.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using animator_entry = c_character_animator::state_entry;

// An animator on the generated male body, its first fade run to the end.
class animator_on_body : public testing::Test
{
protected:
    // Declared before the animator, whose state table is created from this rig, so the rig is also
    // destroyed after it.
    survivor_rig body{"survivor_male"};
    c_character_animator animator;

    void SetUp() override
    {
        animator.create_state_table(1.7f, body.rig);
        // Set before the first updates because a direction of 0 plays slowly backwards, as the
        // speed cases below show.
        animator.play_direction = 1.0f;
        settle();
    }

    // Updates until the fade has finished; returns how many it took.
    int settle(const mm_vec3& velocity = {0, 0, 0})
    {
        int updates = 0;
        // Both conditions are needed: the weight alone can be 1 while another entry is still the
        // target. The limit of 100 ends the loop if a fade never finishes, and the returned 100
        // then shows up in the caller's checks.
        while (updates < 100 && (animator.playing != animator.target || animator.get_blend_weight() != 1.0f))
        {
            animator.update(velocity);
            ++updates;
        }
        return updates;
    }

    animator_entry* slot(c_character_animator::e_slot s) const { return animator.slots[s]; }

    // Runs updates until the override ends; returns how many it took.
    int finish_override()
    {
        int updates = 0;
        // The limit keeps an override that never ends from hanging the test; 1000 is far above the
        // 62 and 44 updates expected below.
        while (updates < 1000 && animator.override_entry != nullptr)
        {
            animator.update({0, 0, 0});
            ++updates;
        }
        return updates;
    }
};

} // namespace

TEST_F(animator_on_body, a_setter_given_its_current_value_restarts_nothing)
{
    // Moves the frame off 0. Without this a restart, which sets the frame back to 0, could not be
    // told from no restart at all.
    animator.update({0, 0, 0});
    const animator_entry* target = animator.target;
    const uint16_t frame = animator.get_playing_frame();
    ASSERT_NE(0, frame);
    // Each value equals what the animator already has after SetUp, so none of these calls may
    // touch the target, the frame or the weight.
    const std::function<void()> setters[] = {
        [&] { animator.set_speed_level(0); },
        [&] { animator.set_crouching(false); },
        [&] { animator.set_underwater(false); },
        [&] { animator.set_on_ground(false); },
        [&] { animator.set_movement_state(character_animation_ground); },
    };
    for (const auto& set : setters)
    {
        set();
        EXPECT_EQ(target, animator.target);
        EXPECT_EQ(frame, animator.get_playing_frame());
        EXPECT_EQ(1.0f, animator.get_blend_weight());
    }
    // A change does restart the fade, and blending to the target again only resets its frame.
    animator.set_speed_level(1);
    EXPECT_EQ(slot(c_character_animator::slot_ground_walk), animator.target);
    EXPECT_EQ(0.0f, animator.get_blend_weight());
    animator.update({0, 0, 0});
    // The first update after a restart leaves the weight at 0; the second one raises it. Only then
    // does an unchanged weight after blend_to show that the fade was not restarted.
    animator.update({0, 0, 0});
    const float partway = animator.get_blend_weight();
    animator.blend_to(slot(c_character_animator::slot_ground_walk));
    EXPECT_EQ(partway, animator.get_blend_weight());
}

TEST_F(animator_on_body, landing_plays_the_landing_then_the_ground_entry_of_the_level)
{
    struct landing_case
    {
        int32_t level;
        c_character_animator::e_slot landing;
        c_character_animator::e_slot ground;
    };
    for (const landing_case& c : {landing_case{0, c_character_animator::slot_jump_landing_idle, c_character_animator::slot_ground_idle},
                                  landing_case{2, c_character_animator::slot_jump_landing_jog, c_character_animator::slot_ground_jog}})
    {
        SCOPED_TRACE(c.level);
        animator.set_speed_level(c.level);
        animator.set_movement_state(character_animation_falling_jump);
        // Lets the fall take over fully, so the return to the ground below is a landing from a
        // steady state.
        settle();
        animator.set_movement_state(character_animation_ground);
        EXPECT_EQ(slot(c.landing), animator.override_entry);
        EXPECT_EQ(slot(c.landing)->clip, animator.get_playing_clip());
        // The ground entry is already the target while the landing still shows on top, so the base
        // is ready when the override ends.
        EXPECT_EQ(slot(c.ground), animator.target);
        finish_override();
        settle();
        EXPECT_EQ(slot(c.ground)->clip, animator.get_playing_clip());
    }
}

TEST_F(animator_on_body, emotes_end_at_their_end_frame_and_hand_over_to_their_next_entry)
{
    animator_entry* salute = slot(c_character_animator::slot_emote_salute);
    animator.set_override_clip(salute);
    // 550 frames an update: 61 updates reach 33550, the 62nd passes 34000.
    EXPECT_EQ(62, finish_override());
    // Playing and target change together at the handover, so the salute passes to its idle without
    // a fade from the old base.
    EXPECT_EQ(slot(c_character_animator::slot_salute_idle), animator.playing);
    EXPECT_EQ(slot(c_character_animator::slot_salute_idle), animator.target);
    animator.update({0, 0, 0});
    EXPECT_EQ(slot(c_character_animator::slot_salute_idle)->clip, animator.get_playing_clip());

    // The emote "take_on_me" plays once, ends by wrapping and continues as the dance.
    animator.set_override_clip(slot(c_character_animator::slot_take_on_me_emote));
    // No end frame stops this one; it ends when the 16-bit frame wraps. Counted from 0, 44 updates
    // mean a step of 1490 to 1524 frames: 43 times 1524 is 65532 and still fits, 44 times 1490 is
    // 65560 and wraps.
    EXPECT_EQ(44, finish_override());
    EXPECT_EQ(slot(c_character_animator::slot_take_on_me_dance), animator.playing);
    EXPECT_EQ(slot(c_character_animator::slot_take_on_me_dance), animator.target);
}

TEST_F(animator_on_body, gestures_snap_the_base_to_standing_but_jumps_keep_it)
{
    animator.set_speed_level(1);
    settle();
    ASSERT_EQ(slot(c_character_animator::slot_ground_walk), animator.playing);
    animator.set_override_clip(slot(c_character_animator::slot_jump));
    EXPECT_EQ(slot(c_character_animator::slot_ground_walk), animator.playing);

    animator.set_override_clip(slot(c_character_animator::slot_emote_wave));
    // The speed level is still 1, yet the base leaves the walk for the standing entry. The weight
    // of 1 below shows that this happens at once, not by a fade.
    EXPECT_EQ(slot(c_character_animator::slot_ground_idle), animator.playing);
    EXPECT_EQ(slot(c_character_animator::slot_ground_idle), animator.target);
    EXPECT_EQ(1.0f, animator.get_blend_weight());
}

TEST_F(animator_on_body, fades_finish_at_once_while_the_jump_shows)
{
    animator.set_override_clip(slot(c_character_animator::slot_jump));
    animator.set_speed_level(1);
    // The first update after a restart holds the weight; the next one completes the fade.
    EXPECT_EQ(2, settle());
    // Clears the jump. The same kind of level change now needs more than 15 updates instead of 2,
    // so the shortcut depends on the override and not on the entries.
    animator.set_override_clip(nullptr);
    animator.set_speed_level(2);
    EXPECT_GT(settle(), 15);
}

TEST_F(animator_on_body, playback_scales_with_swimming_speed_and_direction)
{
    struct speed_case
    {
        const char* what;
        bool underwater;
        float direction;
        mm_vec3 velocity;
        c_character_animator::e_slot entry;
        int32_t frames; // advanced by one update
    };
    // Under water the squared speeds 5 and 2.5 stand two to one, like the 1000 and 500 frames, and
    // resting still gives 200. Walking moves 800 frames at full direction but never less than 80:
    // 0.05 would give only 40 and is raised. A direction of exactly 0 counts as backwards.
    const speed_case cases[] = {
        {"underwater, still", true, 1.0f, {0, 0, 0}, c_character_animator::slot_swimming_underwater, 200},
        {"underwater, fast", true, 1.0f, {2, 1, 0}, c_character_animator::slot_swimming_underwater, 1000},
        {"underwater, halfway", true, 1.0f, {1.5f, 0.5f, 0}, c_character_animator::slot_swimming_underwater, 500},
        {"walking, no direction", false, 0.0f, {0, 0, 0}, c_character_animator::slot_ground_walk, -80},
        {"walking, slightly back", false, -0.05f, {0, 0, 0}, c_character_animator::slot_ground_walk, -80},
        {"walking, slightly on", false, 0.05f, {0, 0, 0}, c_character_animator::slot_ground_walk, 80},
        {"walking, backwards", false, -1.0f, {0, 0, 0}, c_character_animator::slot_ground_walk, -800},
    };
    for (const speed_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        animator.set_movement_state(c.underwater ? character_animation_swimming : character_animation_ground);
        animator.set_underwater(c.underwater);
        animator.set_speed_level(1);
        settle();
        ASSERT_EQ(slot(c.entry), animator.playing);
        // Changed only after settle, so the fade runs at normal pace and just the one measured
        // update uses the case's direction. It is set back to 1 below for the next case.
        animator.play_direction = c.direction;
        const uint16_t before = animator.get_playing_frame();
        animator.update(c.velocity);
        // The cast wraps the sum like the animator's own counter: from frame 0, a step of -80
        // gives 65456.
        EXPECT_EQ(uint16_t(before + c.frames), animator.get_playing_frame());
        animator.play_direction = 1.0f;
    }
}

// Swimming at the surface, the idle stroke shows below speed level 2 and the surface
// stroke from level 2, each at its own speed whatever the velocity; under water every
// level shows the underwater stroke, slowed while still.
TEST_F(animator_on_body, swimming_levels_choose_the_stroke_and_its_pace)
{
    struct swim_case
    {
        bool underwater;
        int32_t level;
        c_character_animator::e_slot entry;
        int32_t frames; // advanced by one update at rest
    };
    const swim_case cases[] = {
        {false, 0, c_character_animator::slot_swimming_idle, 800},
        {false, 1, c_character_animator::slot_swimming_idle, 800},
        {false, 2, c_character_animator::slot_swimming_surface, 1000},
        {false, 3, c_character_animator::slot_swimming_surface, 1000},
        {true, 0, c_character_animator::slot_swimming_underwater, 200},
        {true, 3, c_character_animator::slot_swimming_underwater, 200},
    };
    // Set once, since the cases change only the depth and the level. Neighbouring cases with the
    // same entry therefore continue it, and the frame is measured as a difference rather than from
    // 0.
    animator.set_movement_state(character_animation_swimming);
    for (const swim_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "underwater " << c.underwater << " level " << c.level);
        animator.set_underwater(c.underwater);
        animator.set_speed_level(c.level);
        settle();
        ASSERT_EQ(slot(c.entry), animator.playing);
        const uint16_t before = animator.get_playing_frame();
        animator.update({0, 0, 0});
        EXPECT_EQ(uint16_t(before + c.frames), animator.get_playing_frame());
    }
}

TEST_F(animator_on_body, ladder_frames_follow_the_position_and_idle_variations_the_variant)
{
    animator.set_movement_state(character_animation_ladder);
    struct ladder_case
    {
        float position;
        uint16_t frame;
    };
    // The climb repeats every 0.5 of position, and the fraction of that span is scaled by 65535
    // and cut to a whole number. 0.125 is a quarter of it: 16383.75 becomes 16383. 0.625 and 1.125
    // are the same quarter one and two spans later.
    for (const ladder_case& c : {ladder_case{0.0f, 0}, ladder_case{0.125f, 16383}, ladder_case{0.625f, 16383},
                                 ladder_case{1.125f, 16383}, ladder_case{0.25f, 32767}, ladder_case{0.75f, 32767}})
    {
        animator.ladder_position = c.position;
        // No update runs in between: on a ladder the frame comes straight from the position, for
        // the playing and the target entry alike.
        EXPECT_EQ(c.frame, animator.get_playing_frame()) << c.position;
        EXPECT_EQ(c.frame, animator.get_target_frame()) << c.position;
    }

    mm_queue<animator_entry*> variations;
    animator.get_idle_variations(variations);
    // Only standing on the ground offers idle variations; on the ladder the list stays empty.
    EXPECT_EQ(0u, variations.size());
    animator.set_movement_state(character_animation_ground);
    animator.get_idle_variations(variations);
    EXPECT_EQ(4u, variations.size());
    animator.idle_variant = 0;
    // The same queue is passed again without being emptied here. A count of 3 after the earlier 4
    // shows that the call replaces the old content instead of adding to it.
    animator.get_idle_variations(variations);
    ASSERT_EQ(3u, variations.size());
    EXPECT_EQ(slot(c_character_animator::slot_emote_wave), variations.get(0));
}
