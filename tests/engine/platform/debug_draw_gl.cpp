/*
 * Draws debug shapes into a small OpenGL window and judges them by the pixels read back. The
 * fixture opens the window, places a camera that looks at the origin and clears the frame; a test
 * then draws, samples pixels where the shape should or should not be, and in most cases checks
 * that OpenGL recorded no error. The last test draws through a platform that never opened a
 * window.
 */
#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_debug_draw_arc.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "engine/templates/mm_quadtree.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <numbers>

namespace
{
constexpr int size = 96;

class debug_draw : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is drawn when the
        // window or the line program is unavailable.
        ASSERT_FALSE(platform.open_window(0, size, size, false));
        ASSERT_TRUE(platform.line_program.usable());
        // Five metres back from the origin, looking at it along +Z.
        math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -5.0};
        camera.update(1.0f);
        glViewport(0, 0, size, size);
        clear();
    }

    static void clear()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The RGB bytes of a pixel of the frame being drawn (row 0 at the bottom).
    static std::array<int, 3> pixel(int x, int y)
    {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    mm_platform platform;
    mm_camera_perspective camera;
};
}

TEST_F(debug_draw, wire_shapes_leave_their_inside_empty_and_solid_ones_fill_it)
{
    const mm_mat4_f64 identity;
    platform.draw_box_wire_centered(camera, identity, {2.0, 2.0, 2.0}, {255, 0, 0, 255});
    EXPECT_EQ(pixel(size / 2, size / 2), (std::array<int, 3>{0, 0, 0}));

    // With culling off the solid box shows whichever way its faces wind, and whatever state
    // earlier draws left.
    gl_set_cull_enabled(false);
    platform.draw_box_solid_centered(camera, identity, {2.0, 2.0, 2.0}, {0, 0, 255, 255});
    EXPECT_EQ(pixel(size / 2, size / 2), (std::array<int, 3>{0, 0, 255}));

    // The disc lies inside the box just drawn, so the box's depth values could hide it if they
    // stayed.
    clear();
    platform.draw_disc_solid_oriented(camera, {0.0, 0.0, 0.0}, 0.5f, {0, 255, 0, 255});
    EXPECT_EQ(pixel(size / 2, size / 2), (std::array<int, 3>{0, 255, 0})) << "the disc faces the camera";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(debug_draw, lines_land_where_the_camera_puts_them)
{
    // A horizontal line through the middle of the view, and one whose ends coincide.
    platform.draw_line(camera, {-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {255, 255, 255, 255});
    platform.draw_line(camera, {0.0, 1.0, 0.0}, {0.0, 1.0, 0.0}, {255, 255, 255, 255});
    int lit = 0;
    // The middle of 96 rows is the border between rows 47 and 48. The line may land on either, so
    // both are read and exactly one must be lit.
    for (int y = size / 2 - 1; y <= size / 2; ++y)
        lit += pixel(size / 2, y)[0] == 255 ? 1 : 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(pixel(size / 2, size / 4), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(debug_draw, solid_cylinder_turns_culling_on_whatever_it_was)
{
    // Starts from culling off, so the check below passes only if the draw itself turned it on.
    gl_set_cull_enabled(false);
    mm_mat4_f64 upright;
    math_mat4_f64_set_rotation_x(upright, 1.5707963267948966);
    platform.draw_cylinder_solid(camera, upright, 1.0f, 1.0f, {255, 255, 0, 255});
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    // Its sides are drawn from both faces: the near side covers the middle.
    EXPECT_EQ(pixel(size / 2, size / 2), (std::array<int, 3>{255, 255, 0}));
}

TEST_F(debug_draw, any_segment_count_ends)
{
    const mm_mat4_f64 identity;
    // Zero, a negative count and both ends of the int range. Taken literally, INT_MAX would mean
    // two billion segments, so returning in reasonable time is part of what is tested.
    for (int32_t n : {0, -3, INT_MIN, INT_MAX})
    {
        platform.draw_ellipse(camera, identity, 1.0f, 0.5f, n, {255, 255, 255, 255});
        platform.draw_cylinder_wire(camera, identity, 1.0f, 1.0f, n, {255, 255, 255, 255});
        debug_draw_disc_solid(camera, identity, 1.0f, n, {255, 255, 255, 255});
    }
    platform.draw_sphere(camera, identity, 1.0f, -1, {255, 255, 255, 255});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A half turn about z of a 1 m arm along x: ticks start red at (1, 0, 0), are half red and
// half green a quarter turn on at (0, 1, 0), and never reach the far side.
TEST_F(debug_draw, arc_ticks_turn_from_red_to_green_and_any_angle_ends)
{
    // Counts the pixels of exactly this colour in the 7 by 7 square around the projected point, so
    // 49 means the whole square.
    const auto count_near = [&](const mm_vec3_f64& point, const std::array<int, 3>& colour) {
        const mm_vec2 p = camera.project_point(point);
        // Maps the projected range -1 to 1 onto pixels 0 to 96; 0 gives 48.
        const int cx = int((p.x + 1.0f) * 0.5f * size);
        const int cy = int((p.y + 1.0f) * 0.5f * size);
        int n = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x)
                n += pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    // The axis has length 2, yet the ticks are expected at radius 1: only its direction may count.
    debug_draw_arc(platform, camera, {0.0, 0.0, 2.0}, std::numbers::pi, {1.0, 0.0, 0.0}, 1.0, {0.0, 0.0, 0.0});
    EXPECT_GT(count_near({1.0, 0.1, 0.0}, {255, 0, 0}), 0);
    EXPECT_GT(count_near({-0.1, 1.0, 0.0}, {127, 127, 0}), 0);
    EXPECT_EQ(count_near({0.0, -1.0, 0.0}, {0, 0, 0}), 49);

    clear();
    for (double angle : {0.0, -1.0, std::nan("")})
        debug_draw_arc(platform, camera, {0.0, 0.0, 1.0}, angle, {1.0, 0.0, 0.0}, 1.0, {0.0, 0.0, 0.0});
    debug_draw_arc(platform, camera, {0.0, 0.0, 0.0}, 1.0, {1.0, 0.0, 0.0}, 1.0, {0.0, 0.0, 0.0});
    // The first tick would show here, so a fully black square means that the zero, negative and
    // NaN angles and the zero axis drew nothing.
    EXPECT_EQ(count_near({1.0, 0.1, 0.0}, {0, 0, 0}), 49);
    // Ticks stop at the segment limit however far the angle reaches.
    debug_draw_arc(platform, camera, {0.0, 0.0, 1.0}, HUGE_VAL, {1.0, 0.0, 0.0}, 1.0, {0.0, 0.0, 0.0});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(debug_draw, tree_cells_draw_through_the_platform)
{
    struct tree_cell
    {
        mm_vec3_f64 bounds_min;
        mm_vec3_f64 bounds_max;
        uint8_t has_physics_bodies;
    };
    mm_quadtree<tree_cell, 512> cells;
    ASSERT_TRUE(cells.insert(new tree_cell{{-100.0, 0.0, -100.0}, {100.0, 40.0, 100.0}, 1}, {0, 0}));
    // High above the cell, looking straight down: its square fills most of the view.
    mm_camera_perspective above;
    const double columns[12] = {1, 0, 0, 0, /* up: +Z */ 0, 0, 1, 0, /* viewing direction: -Y */ 0, -1, 0, 0};
    // Fills the three axis columns of four values each; the translation is set separately. The
    // third axis is the cross product of the first two, so this is a proper rotation.
    for (int i = 0; i < 12; ++i)
        above.transform.m[i] = columns[i];
    math_mat4_f64_translation(above.transform) = {0.0, 600.0, 0.0};
    // The cell reaches from 560 to 600 below the camera, so the far plane must lie beyond 600. It
    // is set before update.
    above.far_plane = 2000.0f;
    above.update(1.0f);
    cells.debug_draw(platform, above);

    int grey = 0;
    int orange = 0;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            std::array<int, 3> p = pixel(x, y);
            grey += p == std::array<int, 3>{200, 200, 200} ? 1 : 0;
            orange += p == std::array<int, 3>{255, 128, 0} ? 1 : 0;
        }
    }
    // Asks for more than 96 pixels of each colour, which a single straight row across the frame
    // could not supply.
    EXPECT_GT(grey, size);
    EXPECT_GT(orange, size);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(debug_draw_without_window, draws_nothing_and_does_not_fail)
{
    // No window means no OpenGL context here. There is nothing to read back, so the test passes by
    // getting through both draws.
    mm_platform platform;
    mm_camera_perspective camera;
    camera.update(1.0f);
    platform.draw_line(camera, {0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {255, 255, 255, 255});
    platform.draw_box_wire(camera, mm_mat4_f64{}, {0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {255, 255, 255, 255});
}
