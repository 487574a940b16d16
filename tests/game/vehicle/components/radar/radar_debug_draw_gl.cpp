/*
 * Draws a radar's debug view into an opened GL window and counts nearly pure red, green and blue
 * pixels, first with nothing but a sweep angle set and then with one target and one examined box
 * added.
 */
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

namespace
{

struct colour_counts
{
    int red = 0, green = 0, blue = 0;
};

colour_counts count_colours()
{
    colour_counts n;
    // A pixel counts when one channel is above 200 and the other two are below 60: (255, 0, 0) is
    // red, while white or a dim (150, 0, 0) adds to none of the counts.
    debug_view::for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int) {
        n.red += r > 200 && g < 60 && b < 60 ? 1 : 0;
        n.green += g > 200 && r < 60 && b < 60 ? 1 : 0;
        n.blue += b > 200 && r < 60 && g < 60 ? 1 : 0;
    });
    return n;
}

} // namespace

// The developer's view of a radar: blue lines to its targets, green boxes of what it
// examined and its beam in red, turned by the sweep.
TEST(radar_debug_draw, shows_targets_examined_boxes_and_the_beam)
{
    debug_view screen({0.0, 0.0, -4.0});
    ASSERT_TRUE(screen.opened);

    c_scene_vehicle_component_radar radar;
    radar.m_sweep_angle = 1.2f;
    radar.draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    const colour_counts beam_only = count_colours();
    EXPECT_GT(beam_only.red, 10);
    EXPECT_EQ(beam_only.green, 0);
    EXPECT_EQ(beam_only.blue, 0);

    radar.target_positions.push_back({-3.0, 1.0, 6.0});
    radar.target_bounds.push_back({{-2.0, -2.0, 8.0}, {-1.0, -1.0, 9.0}});
    debug_view::clear();
    radar.draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    const colour_counts all = count_colours();
    EXPECT_GT(all.green, 10);
    EXPECT_GT(all.blue, 10);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
