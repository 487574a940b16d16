#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/components/c_scene_vehicle_component_heater.h"
#include "game/vehicle/definitions/c_render_camera.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

int orange_pixels()
{
    std::array<uint8_t, debug_view_size * debug_view_size * 4> pixels{};
    glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int n = 0;
    for (int i = 0; i < debug_view_size * debug_view_size; ++i)
    {
        const uint8_t r = pixels[4 * i], g = pixels[4 * i + 1], b = pixels[4 * i + 2];
        n += r > 200 && g > 90 && g < 170 && b < 90 ? 1 : 0;
    }
    return n;
}

} // namespace

// A warm heater's developer view is its heat volume as an orange wire sphere; a cold one
// shows nothing.
TEST(heater_debug_draw, a_warm_heater_shows_its_heat_volume)
{
    mm_platform platform;
    ASSERT_FALSE(platform.open_window(0, debug_view_size, debug_view_size, false));
    mm_camera_perspective camera;
    math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -2.0};
    camera.update(1.0f);
    c_render_camera view;
    view.copy_from_camera(camera);
    glViewport(0, 0, debug_view_size, debug_view_size);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    c_scene_vehicle_component_heater heater;
    heater.draw_debug(platform, view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_EQ(orange_pixels(), 0);

    heater.heat_volume.reset(new c_heat_volume());
    heater.heat_volume.get()->set_sphere({0.0, 0.0, 30.0}, 10.0f);
    heater.draw_debug(platform, view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_GT(orange_pixels(), 50);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
