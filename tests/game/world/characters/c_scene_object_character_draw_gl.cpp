#include "game/world/characters/c_scene_object_character.h"

#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>

// The debug view shows its markers and every line added for it.
TEST(survivor_draw, the_look_marker_and_added_lines_appear_in_their_colours)
{
    debug_view view({0.0, 0.0, -2.0});
    ASSERT_TRUE(view.opened);
    c_scene_object_character character{nullptr, 0.0, -0.5, 1.0, 0};
    // Looking straight at the camera puts the marker 1 m ahead, between the two.
    character.look_yaw = 3.1415927f;
    character.add_debug_line({-0.8, 0.6, 0.0}, {0.8, 0.6, 0.0}, 0xFFFF0000u);
    character.draw_debug(view.platform, view.camera);

    const std::map<std::array<int, 3>, int> counts = debug_view::colour_counts();
    const auto seen = [&](std::array<int, 3> rgb) { return counts.count(rgb) != 0 ? counts.at(rgb) : 0; };
    EXPECT_GT(seen({255, 255, 0}), 0); // the look marker and the render point
    EXPECT_GT(seen({0, 0, 255}), 0);   // the added line
}
