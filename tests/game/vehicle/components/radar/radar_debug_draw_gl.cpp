#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/components/c_scene_vehicle_component_radar.h"
#include "game/vehicle/definitions/c_render_camera.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

struct colour_counts
{
    int red = 0, green = 0, blue = 0;
};

colour_counts count_colours()
{
    std::array<uint8_t, debug_view_size * debug_view_size * 4> pixels{};
    glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    colour_counts n;
    for (int i = 0; i < debug_view_size * debug_view_size; ++i)
    {
        const uint8_t r = pixels[4 * i], g = pixels[4 * i + 1], b = pixels[4 * i + 2];
        n.red += r > 200 && g < 60 && b < 60 ? 1 : 0;
        n.green += g > 200 && r < 60 && b < 60 ? 1 : 0;
        n.blue += b > 200 && r < 60 && g < 60 ? 1 : 0;
    }
    return n;
}

} // namespace

// The developer's view of a radar: blue lines to its targets, green boxes of what it
// examined and its beam in red, turned by the sweep.
TEST(radar_debug_draw, shows_targets_examined_boxes_and_the_beam)
{
    mm_platform platform;
    ASSERT_FALSE(platform.open_window(0, debug_view_size, debug_view_size, false));
    mm_camera_perspective camera;
    math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -4.0};
    camera.update(1.0f);
    c_render_camera view;
    view.copy_from_camera(camera);
    glViewport(0, 0, debug_view_size, debug_view_size);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    c_scene_vehicle_component_radar radar;
    radar.m_sweep_angle = 1.2f;
    radar.draw_debug(platform, view, mm_mat4{}, nullptr, mm_vec3{});
    const colour_counts beam_only = count_colours();
    EXPECT_GT(beam_only.red, 10);
    EXPECT_EQ(beam_only.green, 0);
    EXPECT_EQ(beam_only.blue, 0);

    radar.target_positions.push_back({-3.0, 1.0, 6.0});
    radar.target_bounds.push_back({{-2.0, -2.0, 8.0}, {-1.0, -1.0, 9.0}});
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    radar.draw_debug(platform, view, mm_mat4{}, nullptr, mm_vec3{});
    const colour_counts all = count_colours();
    EXPECT_GT(all.green, 10);
    EXPECT_GT(all.blue, 10);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
