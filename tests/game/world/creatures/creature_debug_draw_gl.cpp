/*
 * Renders one creature's debug overlay through a GL view and judges it by counting pixels of exact
 * colours. The creature is constructed first and only then given a target, a velocity and a state,
 * which are what the lines and the box are drawn from.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/image/mm_color8.h"

#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>

// The target and velocity lines, the axes and the box in the state's palette colour.
TEST(creature_debug_draw, lines_axes_and_the_state_box_in_their_colours)
{
    debug_view view({0.0, 0.0, -2.0});
    ASSERT_TRUE(view.opened);
    c_scene_object_creature dog;
    mm_mat4_f64 at = math_mat4_f64_make_identity();
    math_mat4_f64_translation(at) = {0.0, -0.2, 0.0};
    dog.construct(nullptr, at, 28, 1.0f, 2);
    dog.target_position = {0.6, -0.5, 0.5};
    dog.velocity = {-0.6f, 0.2f, 0.0f};
    dog.state = 6;
    dog.draw_debug(view.platform, view.camera);

    const std::map<std::array<int, 3>, int> counts = debug_view::colour_counts();
    // A colour that no pixel has is missing from the map and reads as 0 here; at() alone would
    // throw.
    const auto seen = [&](std::array<int, 3> rgb) { return counts.count(rgb) != 0 ? counts.at(rgb) : 0; };
    EXPECT_GT(seen({128, 128, 0}), 0); // to the target
    EXPECT_GT(seen({255, 255, 0}), 0); // velocity
    EXPECT_GT(seen({0, 255, 0}), 0);   // up
    EXPECT_GT(seen({0, 0, 255}), 0);   // side
    mm_color8 state_colour;
    math_color8_from_palette(state_colour, 6);
    EXPECT_GT(seen({state_colour.r, state_colour.g, state_colour.b}), 20) << "the state box";
}
