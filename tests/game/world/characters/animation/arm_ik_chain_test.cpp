#include "game/world/characters/animation/arm_ik_chain.h"

#include "support/anim_rig_fixture.h"
#include "support/vec_expect.h"

#include "engine/render/c_resource_manager_deferred.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A bent arm at rest: the elbow 0.3 out along +x from the shoulder, the hand 0.25 below
// the elbow (or on it, for a hand bone of no length). The chain stands at (10, 0, 5).
struct ik_arm
{
    c_resource_manager_deferred queue;
    c_anim_rig rig;
    arm_ik_chain chain;

    explicit ik_arm(float hand_length = 0.25f)
    {
        anim_rig_file file;
        file.bones.resize(4);
        anim_fixture_bone(*file.bones.at(0), "root", -1, 0, 0, 0, {1});
        anim_fixture_bone(*file.bones.at(1), "right_shoulder", 0, 0.2f, 1.4f, 0, {2});
        anim_fixture_bone(*file.bones.at(2), "right_elbow", 1, 0.3f, 0, 0, {3});
        anim_fixture_bone(*file.bones.at(3), "right_hand", 2, 0, -hand_length, 0, {});
        rig.load_from_buffer(queue, anim_fixture_bytes(file));
        chain.setup(rig.bones, 1, {0.70710677f, -0.70710677f, 0}, 2, {1, 0, 0}, 3, {1, 0, 0});
        math_mat4_f64_translation(chain.world_transform) = {10, 0, 5};
    }

    mm_vec3_f64 world(const mm_vec3& chain_point) const
    {
        return math_mat4_f64_transform_point(chain.world_transform,
                                             {double(chain_point.x), double(chain_point.y), double(chain_point.z)});
    }
};

double ik_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

void ik_expect_finite(const arm_ik_chain& chain)
{
    for (const mm_mat4& m : chain.bone_matrices)
        for (float e : m.m)
            EXPECT_TRUE(std::isfinite(e));
}

} // namespace

TEST(arm_ik_chain, setup_takes_lengths_and_a_far_target_straightens_the_arm)
{
    ik_arm arm;
    EXPECT_FLOAT_EQ(0.3f, arm.chain.lengths[0]);
    EXPECT_FLOAT_EQ(0.25f, arm.chain.lengths[1]);
    EXPECT_FLOAT_EQ(0.55f, arm.chain.total_length);

    const mm_vec3_f64 shoulder = arm.world({0.2f, 1.4f, 0});
    arm.chain.target = {shoulder.x + 3.0, shoulder.y + 4.0, shoulder.z};
    arm.chain.pole = {shoulder.x, shoulder.y, shoulder.z + 1.0};
    EXPECT_EQ(0u, arm.chain.solve(mm_mat3{}));
    EXPECT_NEAR(0.55, ik_distance(arm.chain.hand_position, shoulder), 1e-6);
    // The elbow on the straight line towards the target.
    expect_near(arm.world(arm.chain.joint_positions[1]), {shoulder.x + 0.18, shoulder.y + 0.24, shoulder.z}, 1e-6);
    ik_expect_finite(arm.chain);
}

TEST(arm_ik_chain, the_pole_places_the_elbow_about_the_shoulder_hand_line)
{
    struct pole_case
    {
        const char* what;
        mm_vec3 pole;  // in chain space
        mm_vec3 elbow; // expected, in chain space
    };
    // The rest hand is at (0.5, 1.15, 0): the shoulder-hand line runs from the shoulder
    // down and out; the elbow rests on the +x, +y side of it.
    const pole_case cases[] = {
        {"a pole on the elbow's side keeps it", {1.0f, 2.0f, 0}, {0.5f, 1.4f, 0}},
        {"a pole on the far side mirrors it", {-0.5f, 0.5f, 0}, {0.254098f, 1.104918f, 0}},
        {"a pole on the line leaves it", {0.8f, 0.9f, 0}, {0.5f, 1.4f, 0}},
    };
    for (const pole_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ik_arm arm;
        arm.chain.target = arm.world({0.5f, 1.15f, 0});
        arm.chain.pole = arm.world(c.pole);
        EXPECT_EQ(1u, arm.chain.solve(mm_mat3{}));
        expect_near(arm.chain.hand_position, arm.chain.target, 1e-5);
        expect_near(arm.chain.joint_positions[1], c.elbow, 1e-5f);
        ik_expect_finite(arm.chain);
    }
}

TEST(arm_ik_chain, a_hand_bone_of_no_length_still_solves_to_finite_matrices)
{
    ik_arm arm(0.0f);
    EXPECT_EQ(0.0f, arm.chain.lengths[1]);
    arm.chain.target = arm.world({0.3f, 1.6f, 0.1f});
    arm.chain.pole = arm.world({0.2f, 1.4f, 0});
    arm.chain.solve(mm_mat3{});
    ik_expect_finite(arm.chain);
    EXPECT_TRUE(std::isfinite(arm.chain.hand_position.x));
}
