#include "engine/foundation/math/mm_mat3.h"
#include "game/world/characters/c_scene_object_character.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float pose128_quarter = 0.78539816f;

void pose128_expect_mat3(const mm_mat3& actual, const mm_mat3& expected)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << "element " << i;
}

mm_mat3 pose128_rotation_x(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_x(m, angle);
    return m;
}

mm_mat3 pose128_rotation_y(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_y(m, angle);
    return m;
}

void pose128_set_blend(c_math_blend_value<float>& blend, float value)
{
    blend.start = value;
    blend.current = value;
    blend.target = value;
    blend.change = 0.0f;
}
} // namespace

// The head takes nine tenths of the pitch and the chest one tenth, the pitch held to 45
// degrees either way; a full dive bends to 45 degrees down whatever the look.
TEST(c_scene_object_character_pose, spine_bends_by_the_held_pitch)
{
    struct pose128_case
    {
        bool is_local;
        float look_pitch;
        float seat_look_pitch;
        float dive;
        float expected_pitch;
    };
    const pose128_case cases[] = {
        {false, 1.2f, 0.0f, 0.0f, -pose128_quarter},
        {false, -1.0f, 0.0f, 0.0f, pose128_quarter},
        {false, 0.3f, 0.0f, 0.0f, -0.3f},
        {true, 1.2f, -0.2f, 0.0f, 0.2f},
        {false, 1.2f, 0.0f, 1.0f, pose128_quarter},
        {false, -0.5f, 0.0f, 1.0f, pose128_quarter},
        {false, 0.0f, 0.0f, 0.5f, 0.5f * pose128_quarter},
    };
    for (const pose128_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "look " << c.look_pitch << " dive " << c.dive);
        c_scene_object_character character;
        character.is_local = c.is_local;
        character.look_pitch = c.look_pitch;
        character.seat_look_pitch = c.seat_look_pitch;
        pose128_set_blend(character.dive_blend, c.dive);
        mm_mat3 head, chest, stomach;
        math_mat3_rotation_z(stomach, 0.4f);
        const mm_mat3 untouched = stomach;
        character.get_spine_rotations(head, chest, stomach, false);
        pose128_expect_mat3(head, pose128_rotation_x(0.9f * c.expected_pitch));
        pose128_expect_mat3(chest, pose128_rotation_x(0.1f * c.expected_pitch));
        pose128_expect_mat3(stomach, mm_mat3{});
        EXPECT_NE(stomach.m[1], untouched.m[1]);
    }
}

// Seated, only the head turns (by 0.45 of the head turn); with the look locked it does not
// pitch; the override replaces the head alone.
TEST(c_scene_object_character_pose, seated_head_turn_lock_and_override)
{
    c_scene_object_character character;
    character.seat = &character.own_seat;
    character.head_turn = 0.6f;
    character.look_pitch = 0.4f;
    character.animator.look_lock = true;
    mm_mat3 head, chest, stomach;
    math_mat3_rotation_z(chest, 0.3f);
    const mm_mat3 kept = chest;
    character.get_spine_rotations(head, chest, stomach, false);
    pose128_expect_mat3(head, pose128_rotation_y(0.45f * 0.6f));
    pose128_expect_mat3(chest, kept);
    pose128_expect_mat3(stomach, mm_mat3{});

    math_mat3_rotation_z(character.body_rotation_override, 1.1f);
    character.get_spine_rotations(head, chest, stomach, true);
    pose128_expect_mat3(head, character.body_rotation_override);
    pose128_expect_mat3(chest, kept);
}

// A seated character reaching for a target behind it turns the hand back to exactly
// max_twist from the direction the chest faces away; within the limit the hand is kept.
TEST(c_scene_object_character_pose, seated_hand_target_is_turned_back_to_max_twist)
{
    struct twist128_case
    {
        float max_twist;
        float away; // the hand's heading from the chest's back direction
        float expected;
    };
    const twist128_case cases[] = {
        {1.0f, 2.0f, 1.0f},
        {1.0f, -2.5f, -1.0f},
        {0.7f, 1.5f, 0.7f},
        {1.0f, 0.5f, 0.5f},
    };
    for (const twist128_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "away " << c.away << " max " << c.max_twist);
        c_scene_object_character character;
        character.seat = &character.own_seat;
        character.max_twist = c.max_twist;
        pose128_set_blend(character.reach_blend, 1.0f);
        character.hand_target[0] = 0.5f;
        character.hand_target[3] = 0.4f;
        const mm_mat4_f64 chest = character.get_chest_world_transform();
        const float back = std::atan2(-float(chest.m[8]), -float(chest.m[10]));
        math_mat3_rotation_y(character.right_hand_rotation, back + c.away);
        character.update_arm_reach();
        const mm_vec3 front = math_mat3_column(character.right_hand_rotation, 2);
        float turned = std::atan2(front.x, front.z) - back;
        turned = std::remainder(turned, 2.0f * 3.14159265f);
        EXPECT_NEAR(turned, c.expected, 1e-5f);
        EXPECT_NEAR(front.y, 0.0f, 1e-6f);
    }
}

// Free of seats and ladders the hand is not limited; with no reach nothing runs at all.
TEST(c_scene_object_character_pose, unseated_or_idle_hand_keeps_its_turn)
{
    for (float reach : {0.0f, 1.0f})
    {
        c_scene_object_character character;
        pose128_set_blend(character.reach_blend, reach);
        math_mat3_rotation_y(character.right_hand_rotation, 0.2f);
        const mm_mat3 kept = character.right_hand_rotation;
        character.update_arm_reach();
        pose128_expect_mat3(character.right_hand_rotation, kept);
        if (reach == 0.0f)
            EXPECT_EQ(character.right_arm.target.x, 0.0);
        else
            EXPECT_TRUE(std::isfinite(character.right_arm.target.x));
    }
}
