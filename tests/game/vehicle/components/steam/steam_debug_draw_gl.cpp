#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/components/c_scene_vehicle_component_steam.h"
#include "game/vehicle/definitions/c_render_camera.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"

#include "support/component_records.h"
#include "support/steam_block_rig.h"

#include <gtest/gtest.h>

#include <array>

// The drill's mining segment as the developer view draws it.

namespace
{

constexpr int size = 128;

// Pixels of the segment's colour above and below the middle row.
struct counts
{
    int top = 0;
    int bottom = 0;
};

counts read_segment_pixels()
{
    std::array<uint8_t, size * size * 4> pixels{};
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    counts c;
    for (int i = 0; i < size * size; ++i)
    {
        const uint8_t r = pixels[4 * i], g = pixels[4 * i + 1], b = pixels[4 * i + 2];
        if (r > 200 && g < 64 && b < 32)
            (i / size >= size / 2 ? c.top : c.bottom) += 1;
    }
    return c;
}

TEST(steam_debug_draw, a_drill_draws_its_segment_only_once_it_has_one)
{
    mm_platform platform;
    ASSERT_FALSE(platform.open_window(0, size, size, false));
    mm_camera_perspective camera;
    math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -2.0};
    camera.update(1.0f);
    c_render_camera view;
    view.copy_from_camera(camera);
    glViewport(0, 0, size, size);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    steam_block_rig rig;
    auto drill = make_component<c_scene_vehicle_component_steam>(
        rig.define(c_scene_vehicle_component_steam::steam_drill, {.torque = true}));
    drill->drill_segment_start = {0.0, 0.1, 0.0};
    drill->drill_segment_end = {0.0, 0.6, 0.0};
    drill->draw_debug(platform, view, mm_mat4{}, nullptr, mm_vec3{});
    const counts none = read_segment_pixels();
    EXPECT_EQ(none.top + none.bottom, 0);

    drill->drill_segment.reset(new vehicle_world_drill_segment());
    drill->draw_debug(platform, view, mm_mat4{}, nullptr, mm_vec3{});
    const counts drawn = read_segment_pixels();
    EXPECT_GT(drawn.top, 0);
    EXPECT_EQ(drawn.bottom, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
