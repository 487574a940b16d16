#include "game/world/creatures/c_scene_object_animal.h"

#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>

// The axes in their colours and the state box coloured by the behaviour state.
TEST(sea_animal_debug_draw, axes_and_state_box_in_their_colours)
{
    debug_view view({0.0, 0.0, -2.0});
    ASSERT_TRUE(view.opened);
    c_scene_object_animal shark;
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {-0.5, -0.9, 0.0};
    shark.construct(nullptr, at, 0, 1.0f);
    shark.setup_rig(nullptr, nullptr, nullptr);
    shark.behaviour_state = 5;
    shark.target_position = {-0.5, -0.9, 0.0};
    shark.draw_debug(view.platform, view.camera);

    const std::map<std::array<int, 3>, int> counts = debug_view::colour_counts();
    const auto seen = [&](std::array<int, 3> rgb) { return counts.count(rgb) != 0 ? counts.at(rgb) : 0; };
    EXPECT_GT(seen({255, 0, 0}), 0);   // forward, straight up the screen
    EXPECT_GT(seen({0, 0, 255}), 0);   // up, along x
    EXPECT_GT(seen({0, 255, 255}), 0); // the box of state 5
}
