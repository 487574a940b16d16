#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/c_scene_vehicle_body.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

constexpr int size = 128;

using rgb = std::array<int, 3>;

// Pixels of the colour in the rows from `low` up to `high` (0 is the bottom row).
int count_in_rows(const std::array<uint8_t, size * size * 4>& pixels, const rgb& colour, int low, int high)
{
    int n = 0;
    for (int y = low; y < high; ++y)
        for (int x = 0; x < size; ++x)
        {
            const uint8_t* p = &pixels[4 * (y * size + x)];
            n += rgb{p[0], p[1], p[2]} == colour ? 1 : 0;
        }
    return n;
}

} // namespace

// A body without a physics object, seen from 3 m in front: its cyan axes through the
// middle, the magenta centre-of-mass cross above and an open door rectangle in green below.
TEST(body_debug_view, axes_centre_of_mass_and_door_seal_land_at_their_pixels)
{
    mm_platform platform;
    ASSERT_FALSE(platform.open_window(0, size, size, false));
    mm_camera_perspective camera;
    math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -3.0};
    camera.update(1.0f);
    glViewport(0, 0, size, size);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    c_scene_vehicle_body body;
    body.center_of_mass = {0.0f, 0.5f, 0.0f};
    auto* door = new vehicle_door_seal();
    door->corner = {-2, -4, 0};
    door->edge_1 = {1, 0, 0};
    door->edge_2 = {0, 1, 0};
    door->length_1 = 4;
    door->length_2 = 1;
    door->is_open = 1;
    body.door_seals.push_back_owned(door);
    body.draw_debug_view(platform, camera, mm_mat4_f64{}, 16, true, 0);

    std::array<uint8_t, size * size * 4> pixels{};
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const rgb cyan{0, 255, 255}, magenta{255, 0, 255}, green{0, 255, 0};
    // The x axis crosses the middle rows; the cross sits above them, the door below.
    EXPECT_GT(count_in_rows(pixels, cyan, size / 2 - 2, size / 2 + 2), size / 4);
    EXPECT_GT(count_in_rows(pixels, magenta, size / 2 + 4, size), size / 4);
    EXPECT_EQ(count_in_rows(pixels, magenta, 0, size / 2 - 2), 0);
    EXPECT_GT(count_in_rows(pixels, green, 0, size / 2 - 4), 8);
    EXPECT_EQ(count_in_rows(pixels, green, size / 2, size), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
