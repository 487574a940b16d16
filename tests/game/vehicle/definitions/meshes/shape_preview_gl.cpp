#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/definitions/meshes/shape_preview.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

// Pixels lit at full strength (faces seen squarely) and at part strength (slanted faces).
struct coverage
{
    int full = 0;
    int slanted = 0;
};

// The preview of a voxel seen along each axis in turn from far away, through an
// orthographic camera whose view is twice the voxel's size. Only faces turned toward the
// camera draw, so each view shows one side of the figure: square-on faces at full
// strength, the 45-degree slope and the corner cut dimmer.
class shape_preview_view : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(platform.open_window(0, debug_view_size, debug_view_size, false));
        glViewport(0, 0, debug_view_size, debug_view_size);
        camera.set_extents(-0.25f, 0.25f, -0.25f, 0.25f);
        preview.construct();
    }

    // Columns of the camera transform: right, up, viewing direction.
    void look_along(const mm_vec3_f64& forward)
    {
        const mm_vec3_f64 up = forward.y != 0.0 ? mm_vec3_f64{0.0, 0.0, 1.0} : mm_vec3_f64{0.0, 1.0, 0.0};
        const mm_vec3_f64 right{up.y * forward.z - up.z * forward.y, up.z * forward.x - up.x * forward.z,
                                up.x * forward.y - up.y * forward.x};
        const mm_vec3_f64 columns[3] = {right, up, forward};
        camera.transform = mm_mat4_f64{};
        for (int c = 0; c < 3; ++c)
        {
            camera.transform.m[4 * c] = columns[c].x;
            camera.transform.m[4 * c + 1] = columns[c].y;
            camera.transform.m[4 * c + 2] = columns[c].z;
        }
        math_mat4_f64_translation(camera.transform) = {-5.0 * forward.x, -5.0 * forward.y, -5.0 * forward.z};
        camera.update(1.0f);
    }

    coverage draw_from_all_sides(int32_t shape, bool filled)
    {
        const mm_vec3_f64 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        coverage sum;
        for (const mm_vec3_f64& forward : axes)
        {
            look_along(forward);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            preview.draw(platform, camera, shape, mm_mat4_f64{}, {255, 255, 255, 255}, filled);
            std::array<uint8_t, debug_view_size * debug_view_size * 4> pixels{};
            glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            for (int i = 0; i < debug_view_size * debug_view_size; ++i)
            {
                const uint8_t* p = &pixels[4 * i];
                EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "white, only scaled";
                if (p[0] >= 240)
                    ++sum.full;
                else if (p[0] > 150)
                    ++sum.slanted;
            }
        }
        return sum;
    }

    mm_platform platform;
    mm_camera_orthographic camera;
    shape_preview preview;
};

} // namespace

// Summed over the six views, in faces of the voxel (a face covers a quarter of the view):
// the cube shows six whole faces; the slope (shape 1) two whole sides, two half sides and
// the slope seen from two sides; the wedge corner (shape 2) three half faces and the cut
// from three sides; the cube with a corner cut (shape 3) three whole faces, three half
// faces and the cut from three sides.
TEST_F(shape_preview_view, each_physics_shape_draws_its_figure)
{
    const coverage cube = draw_from_all_sides(20, true);
    const double face = cube.full / 6.0;
    ASSERT_GT(face, 0.2 * debug_view_size * debug_view_size);
    EXPECT_EQ(cube.slanted, 0);
    struct row
    {
        int32_t shape;
        double full_faces;
        double slanted_faces;
    } rows[] = {{1, 3.0, 2.0}, {4, 3.0, 2.0}, {2, 1.5, 1.5}, {12, 1.5, 1.5}, {3, 4.5, 1.5}, {15, 4.5, 1.5},
                {0, 6.0, 0.0}, {-1, 6.0, 0.0}};
    for (const row& r : rows)
    {
        const coverage seen = draw_from_all_sides(r.shape, true);
        EXPECT_NEAR(seen.full / face, r.full_faces, 0.1) << "shape " << r.shape;
        EXPECT_NEAR(seen.slanted / face, r.slanted_faces, 0.1) << "shape " << r.shape;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(shape_preview_view, unfilled_figures_draw_only_edges)
{
    const coverage outline = draw_from_all_sides(20, false);
    EXPECT_GT(outline.full, 6 * 4 * 32);
    EXPECT_LT(outline.full, 6 * 8 * 64);
}
