/*
 * Draws the tool's debug segment into a test view and judges its colour by counting the pixels
 * that come out near pure green or near pure red. The one segment is drawn first without a tool
 * source, then with a source whose active flag is set, then with the flag cleared.
 */
#include "game/vehicle/components/tool/c_scene_vehicle_component_tool.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

namespace
{

struct tool_debug_pixels
{
    int green = 0;
    int red = 0;
};

tool_debug_pixels tool_debug_count()
{
    tool_debug_pixels counted;
    debug_view::for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int) {
        counted.green += r < 60 && g > 200 && b < 60 ? 1 : 0;
        counted.red += r > 200 && g < 80 && b < 60 ? 1 : 0;
    });
    return counted;
}

} // namespace

// The developer view shows the working segment: green while the tool acts, red otherwise,
// and nothing before the tool has its record.
TEST(tool_debug_draw, the_segment_is_green_while_active_and_red_otherwise)
{
    debug_view screen;
    ASSERT_TRUE(screen.opened);

    c_scene_vehicle_component_tool tool;
    tool.tool_start = {-0.5, 0.0, 3.0};
    tool.tool_end = {0.5, 0.0, 3.0};
    tool.draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_EQ(tool_debug_count().green + tool_debug_count().red, 0);

    tool.tool_source.reset(new c_world_tool_source());
    for (const uint8_t active : {uint8_t(1), uint8_t(0)})
    {
        SCOPED_TRACE(int(active));
        // Without this clear, green pixels left by the active pass would still be counted in the
        // inactive pass, where green must be zero.
        debug_view::clear();
        tool.tool_source.get()->is_active = active;
        tool.draw_debug(screen.platform, screen.view, mm_mat4{}, nullptr, mm_vec3{});
        const tool_debug_pixels counted = tool_debug_count();
        EXPECT_GT(active != 0 ? counted.green : counted.red, 10);
        EXPECT_EQ(active != 0 ? counted.red : counted.green, 0);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
