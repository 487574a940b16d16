#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/definitions/render/c_render_camera.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// The side in pixels of the square window that debug-drawing tests render into and read back.
inline constexpr int debug_view_size = 128;

// What debug-drawing tests draw into: a square window, a perspective camera at `eye` looking
// along +z, and its view as `draw_debug` takes it. The frame starts cleared to black.
struct debug_view
{
    mm_platform platform;
    mm_camera_perspective camera;
    c_render_camera view;
    // Whether the window opened; a test checks it before drawing.
    bool opened = false;

    explicit debug_view(const mm_vec3_f64& eye = {0.0, 0.0, -2.0})
    {
        opened = !platform.open_window(0, debug_view_size, debug_view_size, false);
        math_mat4_f64_translation(camera.transform) = eye;
        camera.update(1.0f);
        view.copy_from_camera(camera);
        clear();
    }

    // Moves the camera to `eye` looking along `forward`, with `up` as its up axis.
    void aim(const mm_vec3_f64& eye, const mm_vec3_f64& forward, const mm_vec3_f64& up = {0.0, 1.0, 0.0})
    {
        mm_mat4_f64& m = camera.transform;
        const mm_vec3_f64 right = {up.y * forward.z - up.z * forward.y, up.z * forward.x - up.x * forward.z,
                                   up.x * forward.y - up.y * forward.x};
        m.m[0] = right.x, m.m[1] = right.y, m.m[2] = right.z;
        m.m[4] = up.x, m.m[5] = up.y, m.m[6] = up.z;
        m.m[8] = forward.x, m.m[9] = forward.y, m.m[10] = forward.z;
        math_mat4_f64_translation(m) = eye;
        camera.update(1.0f);
        view.copy_from_camera(camera);
    }

    static void clear()
    {
        glViewport(0, 0, debug_view_size, debug_view_size);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Calls fn(r, g, b, row) for every pixel of the frame, row 0 at the bottom.
    template <class fn_t>
    static void for_each_pixel(fn_t&& fn)
    {
        std::vector<uint8_t> pixels(size_t(debug_view_size) * debug_view_size * 4);
        glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (int i = 0; i < debug_view_size * debug_view_size; ++i)
            fn(pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2], i / debug_view_size);
    }

    // How many pixels of the frame have each colour (red, green, blue).
    static std::map<std::array<int, 3>, int> colour_counts()
    {
        std::map<std::array<int, 3>, int> count;
        for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int) { ++count[{r, g, b}]; });
        return count;
    }
};
