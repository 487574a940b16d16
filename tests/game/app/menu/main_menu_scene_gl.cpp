#include "main_menu_fixture.h"

#include "game/render/frame/renderer_render_frame.h"
#include "game/render/profiler/c_gpu_profiler_section.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/render/submission/renderer_submit_menu_scene.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <array>
#include <cmath>
#include <thread>
#include <vector>

// The menu's frame: its island drawn by its own renderer into the window, under the screens.

namespace
{

using menu_rgb = std::array<float, 3>;

menu_rgb menu_pixel(int x, int y)
{
    menu_rgb p{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, p.data());
    return p;
}

// The clear grey the menu drew before its island was rendered.
bool menu_is_clear_grey(const menu_rgb& p)
{
    return std::abs(p[0] - 2.0f / 3.0f) < 0.02f && std::abs(p[1] - 2.0f / 3.0f) < 0.02f &&
           std::abs(p[2] - 2.0f / 3.0f) < 0.02f;
}

} // namespace

class main_menu_scene : public main_menu_fixture
{
protected:
    // The menu drawn into the test's current context as a square window of `size` pixels.
    void load_in_window(int size)
    {
        platform.window = glfwGetCurrentContext();
        platform.window_width = platform.window_height = size;
        platform.framebuffer_width = platform.framebuffer_height = size;
        load();
    }
};

// Away from the panels (the left edge holds the menu's buttons), the sky is above the horizon
// and is bluish and brighter than the sea below it; nothing is the old clear grey or not a
// number.
TEST_F(main_menu_scene, the_island_is_drawn_behind_the_screens)
{
    constexpr int size = 64;
    load_in_window(size);
    ASSERT_FALSE(HasFatalFailure());
    // Past the fade-in, so the overlay is clear.
    steps(110);
    for (int i = 0; i < 3; ++i)
        menu->render(platform, data);
    platform.window = nullptr;

    const menu_rgb sky = menu_pixel(size - 4, size - 4);
    const menu_rgb sea = menu_pixel(size - 4, 2);
    for (const menu_rgb& p : {sky, sea})
    {
        for (float c : p)
            EXPECT_TRUE(std::isfinite(c));
        EXPECT_FALSE(menu_is_clear_grey(p)) << p[0] << " " << p[1] << " " << p[2];
    }
    EXPECT_GT(sky[2], sky[0]) << "the sky is bluish";
    EXPECT_GT(sky[0] + sky[1] + sky[2], sea[0] + sea[1] + sea[2]) << "the sky is brighter than the sea";
}

// The island is held at noon. The menu's camera turned up to the sun sees its disc at the
// centre of the picture, far brighter than the same frame without the sun's quads.
TEST_F(main_menu_scene, the_noon_sun_is_seen_where_the_camera_looks_at_it)
{
    constexpr int size = 64;
    load_in_window(size);
    ASSERT_FALSE(HasFatalFailure());
    steps(2);

    const mm_vec3_f64& sun = menu->scene.sky.sun_position;
    mm_vec3 forward{float(sun.x), float(sun.y), float(sun.z)};
    math_vec3_normalize(forward);
    EXPECT_GT(forward.y, 0.5f) << "high at noon";
    mm_vec3 right;
    math_vec3_cross(right, {0.0f, 0.0f, 1.0f}, forward);
    math_vec3_normalize(right);
    mm_vec3 up;
    math_vec3_cross(up, forward, right);
    mm_camera_perspective& camera = menu->camera;
    const mm_vec3* axes[3] = {&right, &up, &forward};
    for (int c = 0; c < 3; ++c)
    {
        camera.transform.m[4 * c + 0] = axes[c]->x;
        camera.transform.m[4 * c + 1] = axes[c]->y;
        camera.transform.m[4 * c + 2] = axes[c]->z;
    }
    camera.update(1.0f);

    auto centre = [&](bool with_sun) {
        for (int i = 0; i < 3; ++i)
        {
            c_render_draw_lists lists;
            renderer_submit_menu_scene(menu->scene, camera.field_of_view, camera.transform, lists,
                                       menu->shared_resources);
            EXPECT_EQ(lists.additive_textured_meshes.size(), 4u);
            if (!with_sun)
                lists.additive_textured_meshes.clear();
            renderer_cull_draw_lists(platform, lists, camera);
            renderer_render_frame(menu->renderer, platform, lists, &menu->shared_resources,
                                  menu->renderer.main_targets, camera, camera, camera);
        }
        glFinish();
        return menu_pixel(size / 2, size / 2);
    };
    const menu_rgb sky = centre(false);
    const menu_rgb seen = centre(true);
    platform.window = nullptr;
    for (float c : seen)
        EXPECT_TRUE(std::isfinite(c));
    EXPECT_GT(sky[2], sky[0]) << "without its quads the sun's place is blue sky";
    // The disc is far brighter than the sky and whiter: the blue sky's weakest channel gains
    // the most.
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(seen[c], sky[c] + 0.15f) << c << ": " << seen[c] << " over " << sky[c];
    EXPECT_GT(seen[0] - sky[0], seen[2] - sky[2]);
}

// The frame's timer queries outlive the unload, which runs on the transition worker without
// a GL context: the main thread's after-unload step deletes every one.
TEST_F(main_menu_scene, no_timer_query_is_left_after_an_unload_on_the_worker)
{
    constexpr int size = 64;
    load_in_window(size);
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 2; ++i)
        menu->render(platform, data);
    platform.window = nullptr;
    std::vector<GLuint> made;
    for (c_gpu_profiler_section* section : menu->renderer.profiler_sections)
        if (section->query != 0)
            made.push_back(section->query);
    ASSERT_FALSE(made.empty()) << "the frame timed its passes";

    std::thread worker([&] { menu->unload(platform, data); });
    worker.join();
    loaded = false;
    menu->after_unload();
    for (c_gpu_profiler_section* section : menu->renderer.profiler_sections)
        EXPECT_EQ(section->query, 0u);
    for (GLuint query : made)
        EXPECT_EQ(glIsQuery(query), GL_FALSE) << query;
}

// The island is seen as far as the graphics setting says, as a game's world is: the fog
// thickens to hide what lies beyond a short view distance.
TEST_F(main_menu_scene, the_island_is_seen_as_far_as_the_graphics_view_distance)
{
    load_in_window(64);
    ASSERT_FALSE(HasFatalFailure());
    platform.window = nullptr;
    float fog[2] = {};
    const uint32_t distances[2] = {4000, 20000};
    for (int i = 0; i < 2; ++i)
    {
        data.graphics.view_distance = distances[i];
        steps(1);
        fog[i] = menu->scene.weather_blend.fog_density;
    }
    EXPECT_GE(fog[0], 4.8f / 4000.0f);
    EXPECT_LT(fog[1], fog[0]);
}
