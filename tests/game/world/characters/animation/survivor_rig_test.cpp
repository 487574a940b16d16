/*
 * Checks the generated survivor rigs as data: skeleton, clips, vertices and poses, against the
 * heights and names the game relies on. The parameterised tests run once for each body and load
 * the rig afresh each time; the last test walks through the separate arm rigs, one for each gender
 * and grip. Poses are computed on the CPU, and ground or seat contact is judged by the lowest
 * vertex. Heights are in the rig's own space, where the soles lie at y = -0.77 and not at zero.
 */
#include "game/world/characters/animation/c_character_animator.h"

#include "support/survivor_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

const char* const survivor_bone_names[] = {"root",       "right_hand",      "head",           "chest",
                                           "stomach",    "right_shoulder",  "right_elbow",    "right_hand",
                                           "right_fingers", "right_fingers_2", "left_shoulder", "left_elbow",
                                           "left_hand",  "left_fingers"};

// The parameter is the name of the rig to load.
class survivor_rig_test : public testing::TestWithParam<const char*>
{
};

} // namespace

TEST_P(survivor_rig_test, loads_with_named_bones_every_clip_a_capsule_and_sound_vertices)
{
    survivor_rig body(GetParam());
    const c_anim_rig& rig = body.rig;
    ASSERT_TRUE(rig.is_loaded);
    ASSERT_GT(rig.bones.count, 20u);
    ASSERT_LT(rig.bones.count, 32u);
    // A parent of -1 marks the root, which has to be the first bone.
    EXPECT_EQ(-1, rig.bones.at(0)->parent);
    EXPECT_TRUE(rig.bones.at(0)->has_capsule);
    uint32_t capsules = 0;
    for (uint32_t b = 0; b < rig.bones.count; ++b)
        capsules += rig.bones.at(b)->has_capsule ? 1 : 0;
    EXPECT_GE(capsules, 10u);

    for (const char* name : survivor_bone_names)
    {
        const c_anim_rig::bone_ref* ref = body.rig.get_bone_ref(name);
        // Comparing the name at the returned index catches a lookup that answers an unknown name
        // with some other bone.
        EXPECT_STREQ(name, rig.bones.at(uint32_t(ref->index))->name.c_str());
    }

    c_character_animator animator;
    animator.create_state_table(1.7f, rig);
    for (uint32_t i = 0; i < animator.entries.size(); ++i)
    {
        const c_character_animator::state_entry& entry = *animator.entries.get(i);
        // Each state's name must be the name of the clip it points to; a state that had been given
        // a substitute clip would fail here.
        EXPECT_STREQ(entry.name.c_str(), rig.clips.at(uint32_t(entry.clip))->name.c_str());
    }

    ASSERT_FALSE(body.vertices.empty());
    ASSERT_EQ(0u, body.indices.size() % 3);
    // The first part covers the whole index list, so no triangle is left to another part.
    EXPECT_EQ(uint32_t(body.indices.size()), rig.parts.at(0)->index_count);
    for (uint32_t index : body.indices)
        ASSERT_LT(index, body.vertices.size());
    for (const survivor_rig::vertex& v : body.vertices)
    {
        // A vertex blends at most two bones, and the weights must add up to one or the posed
        // vertex would be pulled towards or away from the origin.
        ASSERT_NEAR(1.0f, v.weights[0] + v.weights[1], 1e-6f);
        for (float bone : v.bones)
        {
            // Bone indices are stored as floats. A fraction would be cut off when cast to an
            // integer and would silently choose a neighbouring bone.
            ASSERT_EQ(std::floor(bone), bone);
            ASSERT_GE(bone, 0.0f);
            ASSERT_LT(bone, float(rig.bones.count));
        }
    }
    // Standing in the rest pose: soles on y = -0.77, the head near 0.95.
    float low = 1e9f, high = -1e9f;
    for (const survivor_rig::vertex& v : body.vertices)
    {
        low = std::min(low, v.position[1]);
        high = std::max(high, v.position[1]);
    }
    EXPECT_NEAR(-0.77f, low, 0.01f);
    // Allows a highest vertex from 0.82 to 0.98, which leaves room for the two bodies to differ in
    // height.
    EXPECT_NEAR(0.9f, high, 0.08f);
}

// A loop closes when its last sample equals its first; otherwise the body would jump each time the
// clip starts over.
TEST_P(survivor_rig_test, looping_clips_close_and_walking_keeps_a_foot_on_the_ground)
{
    survivor_rig body(GetParam());
    const c_anim_rig& rig = body.rig;
    for (const char* name : {"ground_idle", "ground_walk", "ground_jog", "ground_run", "crouch_move", "ladder_move",
                             "swimming_surface", "swimming_underwater", "swimming_idle", "take_on_me"})
    {
        SCOPED_TRACE(name);
        const int32_t clip = body.clip_named(name);
        ASSERT_GE(clip, 0);
        for (uint32_t c = 0; c < rig.clips.at(uint32_t(clip))->channels.count; ++c)
        {
            const c_anim_rig::channel& channel = *rig.clips.at(uint32_t(clip))->channels.at(c);
            const mm_mat4 start = c_anim_rig::sample_channel(channel, 0);
            // 65535 is the largest time a 16-bit frame can hold, so it stands for the end of the
            // clip. Each channel is compared over its whole matrix, rotation and translation
            // alike.
            const mm_mat4 end = c_anim_rig::sample_channel(channel, 65535);
            for (int e = 0; e < 16; ++e)
                ASSERT_NEAR(start.m[e], end.m[e], 1e-6f);
        }
    }

    const int32_t walk = body.clip_named("ground_walk");
    // 64 steps of 1024 cover the 65536 values of one cycle evenly. The last step is 63 x 1024 =
    // 64512, so the start is not sampled twice.
    for (uint32_t step = 0; step < 64; ++step)
    {
        const uint16_t frame = uint16_t(step * 1024);
        const std::vector<mm_vec3> posed = body.pose(walk, frame);
        float low = 1e9f;
        for (const mm_vec3& p : posed)
            low = std::min(low, p.y);
        // Holds in both directions: a sole sinking below -0.80 fails, and so does a moment with
        // the whole body above -0.74.
        EXPECT_NEAR(-0.77f, low, 0.03f) << "frame " << frame;
    }
}

TEST_P(survivor_rig_test, a_seated_body_rests_its_thighs_on_the_seat)
{
    // The seat point lifts the capsule's centre 0.45 m above the seat and the rig lies
    // 0.06 m below that centre, so the seat is at y = -0.39.
    survivor_rig body(GetParam());
    const std::vector<mm_vec3> posed = body.pose(body.clip_named("seated_idle"), 0);
    float low = 1e9f;
    for (size_t v = 0; v < posed.size(); ++v)
    {
        const uint8_t* c = body.vertices[v].colour;
        // Only vertices of this one colour count, so that other parts of the body reaching lower
        // than the seat do not decide the minimum. If no vertex had the colour, low would stay at
        // 1e9 and the check would fail.
        if (c[0] == 255 && c[1] == 255 && c[2] == 0)
            low = std::min(low, posed[v].y);
    }
    EXPECT_NEAR(-0.39f, low, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(genders, survivor_rig_test, testing::Values("survivor_male", "survivor_female"));

TEST(survivor_rig_hands, every_grip_has_arms_and_hands_only_with_curled_fingers)
{
    // The grips of the held items, after the item table's exceptions.
    const char* const grips[] = {"", "_binoculars", "_cable", "_compass", "_defibrillator", "_fire_extinguisher",
                                 "_first_aid", "_flare", "_flaregun", "_flaregun_ammo", "_flashlight", "_hose",
                                 "_night_vision_binoculars", "_oxygen_mask", "_radio", "_radio_signal_locator",
                                 "_remote_control", "_rope", "_transponder", "_underwater_welding_torch",
                                 "_welding_torch", "_coal", "_geiger_counter", "_c4", "_c4_detonator", "_pistol",
                                 "_pistol_ammo", "_grenade", "_ammo_box", "_ammo_shell_l", "_ammo_shell_xl",
                                 "_glowstick", "_whistle"};
    for (const char* gender : {"survivor_male_hands", "survivor_female_hands"})
    {
        for (const char* grip : grips)
        {
            const std::string name = std::string(gender) + grip;
            SCOPED_TRACE(name);
            survivor_rig arms(name);
            ASSERT_TRUE(arms.rig.is_loaded);
            ASSERT_FALSE(arms.vertices.empty());
            // The arm rigs carry no clips of their own; the grip lies in the bind pose, which is
            // why the finger check below reads bind_local.
            EXPECT_EQ(0u, arms.rig.clips.count);
            for (const survivor_rig::vertex& v : arms.vertices)
            {
                // Looks at the first of the two bones of each vertex, which is enough to notice a
                // vertex belonging to the torso, head or legs.
                const std::string bone = arms.rig.bones.at(uint32_t(v.bones[0]))->name.c_str();
                ASSERT_TRUE(bone.find("shoulder") != std::string::npos || bone.find("elbow") != std::string::npos ||
                            bone.find("hand") != std::string::npos || bone.find("fingers") != std::string::npos)
                    << bone;
            }
            // The fingers bend towards the palm (down in the rest pose), the left as the right.
            const c_anim_rig::bone_ref* right = arms.rig.get_bone_ref("right_fingers");
            const c_anim_rig::bone_ref* left = arms.rig.get_bone_ref("left_fingers");
            // The right arm extends along -x and the left along +x, so mirrored unit vectors are
            // turned by the finger bones' bind rotations. A negative y means the fingers point
            // down, and equal y values mean both hands curl by the same amount.
            const mm_vec3 right_tip = math_mat4_rotate_vec3(arms.rig.bones.at(uint32_t(right->index))->bind_local, {-1, 0, 0});
            const mm_vec3 left_tip = math_mat4_rotate_vec3(arms.rig.bones.at(uint32_t(left->index))->bind_local, {1, 0, 0});
            EXPECT_LT(right_tip.y, 0.0f);
            EXPECT_FLOAT_EQ(right_tip.y, left_tip.y);
        }
    }
}
