#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/components/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/definitions/c_render_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/vehicle_drill_rod_string.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{

// Pixels near the colour (each channel within 60).
int pixels_of(uint8_t r, uint8_t g, uint8_t b)
{
    std::array<uint8_t, debug_view_size * debug_view_size * 4> pixels{};
    glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto near = [](uint8_t a, uint8_t b) { return (a > b ? a - b : b - a) < 60; };
    int n = 0;
    for (int i = 0; i < debug_view_size * debug_view_size; ++i)
        n += near(pixels[4 * i], r) && near(pixels[4 * i + 1], g) && near(pixels[4 * i + 2], b) ? 1 : 0;
    return n;
}

} // namespace

// The debug view: a well head's anchor probes as short magenta lines below it, and the
// axes of a held string as red, green and blue lines at its centre.
TEST(oil_rig_debug_draw, probes_and_held_string_axes)
{
    mm_platform platform;
    ASSERT_FALSE(platform.open_window(0, debug_view_size, debug_view_size, false));
    mm_camera_perspective camera;
    math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -2.0};
    camera.update(1.0f);
    c_render_camera view;
    view.copy_from_camera(camera);
    glViewport(0, 0, debug_view_size, debug_view_size);
    auto clear = [] {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };

    component_definition definition;
    definition.oil_component_type = c_scene_vehicle_component_oil_rig::kind_well_head;
    c_scene_vehicle_component_oil_rig well;
    well.definition = &definition;
    // The block's origin 10 m ahead and 3 m up puts its probes in front of the camera.
    well.voxel_position = {0, 12, 48};
    clear();
    well.draw_debug(platform, view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_GT(pixels_of(255, 0, 255), 0);
    EXPECT_EQ(pixels_of(0, 255, 0), 0);

    definition.oil_component_type = c_scene_vehicle_component_oil_rig::kind_end_hook;
    auto string = std::make_shared<vehicle_drill_rod_string>();
    mm_physics_scene_object body(1.0f, {0.0, 0.0, 10.0}, 0, 0);
    string->body = &body;
    well.held_string = string;
    clear();
    well.draw_debug(platform, view, mm_mat4{}, nullptr, mm_vec3{});
    EXPECT_EQ(pixels_of(255, 0, 255), 0);
    EXPECT_GT(pixels_of(255, 0, 0), 0);
    EXPECT_GT(pixels_of(0, 255, 0), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    well.forget_held_string();
    well.definition = nullptr;
}
