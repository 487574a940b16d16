/*
 * Draws a yellow wire box, a cyan sphere and the physics debug lines into a real window, then
 * checks colours in a capture of that window. After three frames, screenshot() runs ImageMagick's
 * import on the X11 window id and loads the raw bytes. shows() projects a known world point
 * through the same camera that drew the frame and searches the pixels around it. The test
 * therefore covers the whole path from camera matrix to display, and it needs an X display and the
 * import command to run.
 */
#include "engine/physics/debug/mm_physics_debug_renderer.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"

#include "support/temp_folder.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// GLFW's native-access header pulls in X extension headers the build does not need.
extern "C" unsigned long glfwGetX11Window(GLFWwindow* window);

namespace
{
constexpr int width = 320;
constexpr int height = 240;

struct rgb
{
    int r, g, b;
};

// The window as the display shows it, taken by the window system rather than read back
// from GL: top row first, three bytes a pixel.
std::vector<uint8_t> screenshot(GLFWwindow* window, const test_temp_folder& folder)
{
    // The rgb: prefix makes import write bare samples with no header, so the file length is
    // exactly width * height * 3 and an offset follows directly from the pixel position.
    std::string file = folder.file("frame.rgb");
    std::string command = "import -window " + std::to_string(glfwGetX11Window(window)) + " -depth 8 rgb:" + file;
    // A failed capture gives an empty vector. The test asserts the size before it reads a pixel,
    // since pixel() does no bounds check of its own.
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

rgb pixel(const std::vector<uint8_t>& shot, int x, int y)
{
    // Rows are stored one after another from the top: pixel (2, 2) starts at byte (2 * 320 + 2) *
    // 3 = 1926.
    size_t i = (size_t(y) * width + size_t(x)) * 3;
    return {shot[i], shot[i + 1], shot[i + 2]};
}

// Whether a pixel within two of where the camera puts `point` has the colour.
testing::AssertionResult shows(const std::vector<uint8_t>& shot, const mm_camera& camera, const mm_vec3_f64& point,
                               rgb expected)
{
    mm_vec2 ndc = camera.project_point(point);
    // Normalised coordinates run from -1 to 1 with y up, while the capture's rows run downwards,
    // hence the flipped y. The centre (0, 0) lands on pixel (160, 120).
    int cx = int((ndc.x + 1.0f) / 2.0f * width);
    int cy = int((1.0f - ndc.y) / 2.0f * height);
    for (int y = cy - 2; y <= cy + 2; ++y)
    {
        for (int x = cx - 2; x <= cx + 2; ++x)
        {
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            rgb p = pixel(shot, x, y);
            // One step of slack per channel absorbs rounding in the colour conversion.
            if (std::abs(p.r - expected.r) <= 1 && std::abs(p.g - expected.g) <= 1 && std::abs(p.b - expected.b) <= 1)
                return testing::AssertionSuccess();
        }
    }
    // The failure text also reads a pixel, so the centre is clamped: the point may project outside
    // the window.
    rgb p = pixel(shot, std::clamp(cx, 0, width - 1), std::clamp(cy, 0, height - 1));
    return testing::AssertionFailure() << "no (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ") around (" << cx << ", " << cy << "), which is (" << p.r << ", " << p.g
                                       << ", " << p.b << ")";
}

// A camera at `eye` looking at `target`, +Y up.
void look_at(mm_camera& camera, const mm_vec3_f64& eye, const mm_vec3_f64& target)
{
    mm_vec3 forward = {float(target.x - eye.x), float(target.y - eye.y), float(target.z - eye.z)};
    math_vec3_normalize(forward);
    mm_vec3 up = {0.0f, 1.0f, 0.0f};
    mm_vec3 right;
    // The view must not run straight up or down: the cross product with +Y would be zero and could
    // not be normalised.
    math_vec3_normalize(math_vec3_cross(right, up, forward));
    math_vec3_cross(up, forward, right);
    const mm_vec3 columns[3] = {right, up, forward};
    for (int c = 0; c < 3; ++c)
    {
        // Each axis fills one column of four values, so the second axis goes to m[4], m[5] and
        // m[6]; the fourth value of a column is left as it was.
        camera.transform.m[4 * c] = columns[c].x;
        camera.transform.m[4 * c + 1] = columns[c].y;
        camera.transform.m[4 * c + 2] = columns[c].z;
    }
    math_mat4_f64_translation(camera.transform) = eye;
}
}

TEST(physics_debug_frame, wire_box_sphere_and_physics_axes_show_on_screen)
{
    mm_platform platform;
    ASSERT_FALSE(platform.open_window(0, width, height, false));
    platform.check_client_size();
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();

    mm_camera_perspective camera;
    look_at(camera, {2.0, 2.5, 5.0}, {0.0, 0.3, -0.5});
    camera.update(platform.aspect);

    // Frames until the window is shown; the last one is the one looked at.
    test_temp_folder folder;
    std::vector<uint8_t> shot;
    for (int frame = 0; frame < 3; ++frame)
    {
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        platform.draw_box_wire(camera, mm_mat4_f64{}, {-2.0, 0.0, -1.5}, {-1.0, 1.0, -0.5}, {255, 255, 0, 255});
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {1.5, 0.5, -1.0};
        platform.draw_sphere(camera, at, 0.6f, 12, {0, 255, 255, 255});
        {
            // The inner scope ends the renderer's life before the buffers are swapped, so it is
            // registered with the world for this pass alone.
            mm_physics_debug_renderer renderer(platform, camera, scene, 300.0f);
            renderer.draw_world_near();
            // Library colours become bytes by truncation: 0.5 is 127.
            renderer.drawLine(btVector3(-1.0, -0.8, 0.5), btVector3(1.0, -0.8, 0.5), btVector3(0.5, 0.25, 1.0));
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glfwSwapBuffers(platform.window);
        glFinish();
        platform.update_input();
    }
    shot = screenshot(platform.window, folder);
    ASSERT_EQ(shot.size(), size_t(width * height * 3));

    EXPECT_TRUE(shows(shot, camera, {-1.5, 1.0, -0.5}, {255, 255, 0})) << "the box's top front edge";
    EXPECT_TRUE(shows(shot, camera, {-2.0, 0.5, -0.5}, {255, 255, 0})) << "the box's left front edge";
    EXPECT_TRUE(shows(shot, camera, {2.1, 0.5, -1.0}, {0, 255, 255})) << "the sphere's rim";
    // The centre height 0.5 plus the radius 0.6 gives 1.1; the rim above is 1.5 + 0.6 = 2.1 in the
    // same way.
    EXPECT_TRUE(shows(shot, camera, {1.5, 1.1, -1.0}, {0, 255, 255})) << "the sphere's top";
    // 0.85 lies outside the anchor box, whose corner is at 0.5, so the box's own lines cannot
    // supply the colour.
    EXPECT_TRUE(shows(shot, camera, {0.85, 0.0, 0.0}, {255, 0, 0})) << "the X axis";
    EXPECT_TRUE(shows(shot, camera, {0.0, 0.85, 0.0}, {0, 255, 0})) << "the Y axis";
    EXPECT_TRUE(shows(shot, camera, {0.0, 0.0, 0.85}, {0, 0, 255})) << "the Z axis";
    // The colour (0.5, 0.25, 1.0) times 255 is 127.5, 63.75 and 255, cut down to 127, 63 and 255.
    EXPECT_TRUE(shows(shot, camera, {-0.5, -0.8, 0.5}, {127, 63, 255})) << "a line in a library colour";
    EXPECT_TRUE(shows(shot, camera, {0.5, 0.5, 0.5}, {0, 255, 0})) << "the anchor box, asleep";

    rgb corner = pixel(shot, 2, 2);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "the background";
}
