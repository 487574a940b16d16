#include "game/world/characters/animation/arm_ik_chain.h"

#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>

// The solved arm shows its world marker, pole and target in their colours, and its joints.
TEST(arm_ik_chain_draw, markers_and_joints_appear_in_their_colours)
{
    debug_view view({0.0, 0.0, -2.0});
    ASSERT_TRUE(view.opened);
    arm_ik_chain chain;
    chain.bone_matrices[1].m[12] = 0.3f;
    chain.bone_matrices[2].m[13] = -0.25f;
    chain.lengths[0] = 0.3f;
    chain.lengths[1] = 0.25f;
    chain.total_length = 0.55f;
    math_mat4_f64_translation(chain.world_transform) = {-0.5, 0.2, 0.0};
    chain.target = {0.5, -0.3, 0.0};
    chain.pole = {0.0, 0.6, 0.0};
    chain.solve(mm_mat3{});
    chain.draw_debug(view.platform, view.camera);

    const std::map<std::array<int, 3>, int> counts = debug_view::colour_counts();
    const auto seen = [&](std::array<int, 3> rgb) { return counts.count(rgb) != 0 ? counts.at(rgb) : 0; };
    EXPECT_GT(seen({255, 255, 0}), 0);   // the chain's origin
    EXPECT_GT(seen({0, 255, 255}), 0);   // the pole
    EXPECT_GT(seen({255, 0, 255}), 0);   // the target
    EXPECT_GT(seen({255, 255, 255}), 0); // joints and bones
}
