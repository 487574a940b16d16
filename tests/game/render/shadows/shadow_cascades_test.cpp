/*
 * Checks how the view's depth is cut into four cascades, how each cascade's orthographic camera
 * encloses its slice, how the sun camera is aimed and how the cascade cameras hold still between
 * texels. The helpers build a perspective view and then a sun camera from it;
 * shadow_cascades_compute_splits fills the cascades from both. Positions are judged by projecting
 * them onto camera axes, which needs no GL context.
 */
#include "engine/foundation/geometry/mm_geometry_sphere.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/render/shadows/shadow_cascades.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Texels along a quadrant's side, one entry per cascade. The whole-texel test divides by the same
// 1024, so the two must change together.
const uint32_t cascade_quadrants[4] = {1024, 1024, 1024, 1024};

mm_camera_perspective cascade_view(float near, float far, const mm_vec3_f64& at)
{
    mm_camera_perspective camera;
    camera.near_plane = near;
    camera.far_plane = far;
    camera.field_of_view = 1.0f;
    mm_mat3 r;
    // Turned about two axes, so the view's axes do not line up with the world's and a mix-up
    // between them shows.
    math_mat3_from_euler(r, 0.3f, 0.7f, 0.0f);
    math_mat4_f64_set_rotation(camera.transform, r);
    math_mat4_f64_translation(camera.transform) = at;
    camera.update(16.0f / 9.0f);
    return camera;
}

// The lists carry nothing but the flags. No caller passes the world light flag, so these suns take
// one of the fixed angles.
mm_camera_orthographic cascade_sun(const mm_camera& view, uint32_t flags)
{
    c_render_draw_lists lists;
    lists.render_flags = flags;
    mm_camera_orthographic sun;
    sun_camera_build(sun, lists, view);
    return sun;
}

// Widens the axis to double before multiplying, so positions hundreds of metres from the origin
// keep the precision that the 1e-6 comparisons need.
double cascade_dot(const mm_vec3_f64& a, const mm_vec3& b)
{
    return a.x * double(b.x) + a.y * double(b.y) + a.z * double(b.z);
}

} // namespace

// The splits lean logarithmic; the last one is the view's far distance up to 350 m.
TEST(shadow_cascades, the_splits_lean_logarithmic_and_end_at_the_far_distance_up_to_350)
{
    c_shadow_cascade cascades[4];
    const mm_camera_perspective view = cascade_view(0.025f, 20100.0f, {10, 20, 30});
    shadow_cascades_compute_splits(cascades, view, cascade_sun(view, 0), cascade_quadrants, 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(cascades[0].near, 0.025f);
    // The three inner splits fit nine parts logarithmic to one part even spacing between 0.025 and
    // 350. For the first, the logarithmic split is 0.272 and the even one 87.52, and 0.9 * 0.272 +
    // 0.1 * 87.52 = 9.00.
    EXPECT_NEAR(cascades[0].far, 9.00f, 0.005f);
    EXPECT_NEAR(cascades[1].far, 20.16f, 0.005f);
    EXPECT_NEAR(cascades[2].far, 55.21f, 0.005f);
    EXPECT_FLOAT_EQ(cascades[3].far, 350.0f);
    for (int j = 1; j < 4; ++j)
        EXPECT_EQ(cascades[j].near, cascades[j - 1].far);

    const mm_camera_perspective short_view = cascade_view(0.025f, 100.0f, {10, 20, 30});
    shadow_cascades_compute_splits(cascades, short_view, cascade_sun(short_view, 0), cascade_quadrants,
                                   16.0f / 9.0f);
    EXPECT_FLOAT_EQ(cascades[3].far, 100.0f);
}

// Each cascade's box holds its slice: every corner lies inside its extents and between its
// near and far planes, and the far corners are at the slice's far distance.
TEST(shadow_cascades, each_cascade_camera_holds_its_slice)
{
    c_shadow_cascade cascades[4];
    const mm_camera_perspective view = cascade_view(0.025f, 20100.0f, {-500, 35, 1200});
    const mm_camera_orthographic sun = cascade_sun(view, render_frame_flag_local_character);
    shadow_cascades_compute_splits(cascades, view, sun, cascade_quadrants, 16.0f / 9.0f);
    for (int j = 0; j < 4; ++j)
    {
        const c_shadow_cascade& c = cascades[j];
        const mm_vec3_f64& eye = math_mat4_f64_translation(c.camera.transform);
        for (const mm_vec3_f64& p : c.corners)
        {
            const mm_vec3_f64 d{p.x - eye.x, p.y - eye.y, p.z - eye.z};
            // Comparing the absolute value with the right and top extents alone takes the box to
            // be symmetric about its camera.
            EXPECT_LE(std::abs(cascade_dot(d, c.camera.right)), c.camera.extent_right) << j;
            EXPECT_LE(std::abs(cascade_dot(d, c.camera.up)), c.camera.extent_top) << j;
            EXPECT_GT(cascade_dot(d, c.camera.forward), c.camera.near_plane) << j;
            EXPECT_LT(cascade_dot(d, c.camera.forward), c.camera.far_plane) << j;
        }
        const mm_vec3_f64& from = math_mat4_f64_translation(view.transform);
        const mm_vec3_f64 far_corner{c.corners[7].x - from.x, c.corners[7].y - from.y, c.corners[7].z - from.z};
        // Corner 7 is on the far side of the slice. Its offset is projected onto the view's
        // forward axis because c.far is a depth along that axis, not the longer distance from the
        // eye to the corner.
        EXPECT_NEAR(cascade_dot(far_corner, view.forward), c.far, 1e-3 * c.far) << j;
        EXPECT_EQ(c.camera.forward.x, sun.forward.x);
        EXPECT_EQ(c.camera.forward.z, sun.forward.z);
    }
}

// The sun follows the world's direction only when the world lights the view; otherwise a
// fixed angle, steeper with the local character drawn. It stands 200 m back along its axis.
TEST(shadow_cascades, the_sun_takes_the_worlds_direction_or_a_fixed_one_200_m_back)
{
    const mm_camera_perspective view = cascade_view(0.1f, 1000.0f, {100, 50, -70});
    c_render_draw_lists lists;
    math_mat3_rotation_z(lists.sun_rotation, 0.5f);
    mm_mat3 world_turn;
    math_mat3_rotation_x(world_turn, 0.8f);
    lists.sun_rotation = world_turn;
    lists.render_flags = render_frame_flag_world_light;
    mm_camera_orthographic sun;
    sun_camera_build(sun, lists, view);
    EXPECT_FLOAT_EQ(sun.forward.y, math_mat3_column(world_turn, 2).y);
    const mm_vec3_f64& at = math_mat4_f64_translation(sun.transform);
    EXPECT_NEAR(at.x, 100.0 - 200.0 * sun.forward.x, 1e-4);
    EXPECT_NEAR(at.y, 50.0 - 200.0 * sun.forward.y, 1e-4);
    EXPECT_EQ(sun.extent_left, -128.0f);
    EXPECT_EQ(sun.near_plane, 30.0f);
    EXPECT_EQ(sun.far_plane, 250.0f);

    // Each row holds the flags, then the turns about x and y. The world's rotation set above stays
    // in the lists, so these rows also show that it is ignored without the world light flag.
    for (const auto& [flags, ax, ay] : {std::tuple{0u, 2.0f, 0.2f}, std::tuple{1u, 1.2f, 0.4f}})
    {
        lists.render_flags = flags;
        sun_camera_build(sun, lists, view);
        mm_mat3 rx, ry;
        math_mat3_rotation_x(rx, ax);
        math_mat3_rotation_y(ry, ay);
        const mm_vec3 forward = math_mat3_column(math_mat3_mul(rx, ry), 2);
        EXPECT_FLOAT_EQ(sun.forward.x, forward.x) << flags;
        EXPECT_FLOAT_EQ(sun.forward.y, forward.y) << flags;
        EXPECT_FLOAT_EQ(sun.forward.z, forward.z) << flags;
    }
}

// A move of a quarter texel from where a cascade's centre lies on its texel grid leaves
// that cascade's camera where it was; a move of several texels shifts it by whole texels.
TEST(shadow_cascades, cascade_cameras_move_only_by_whole_texels)
{
    const mm_vec3_f64 start{123.4, 56.7, -890.1};
    const mm_camera_perspective first = cascade_view(0.025f, 20100.0f, start);
    const mm_camera_orthographic sun = cascade_sun(first, 0);
    c_shadow_cascade base[4];
    shadow_cascades_compute_splits(base, first, sun, cascade_quadrants, 16.0f / 9.0f);
    for (int j = 0; j < 4; ++j)
    {
        mm_sphere sphere;
        math_bounding_sphere_of_points8(base[j].corners, sphere);
        // The camera's box is as wide as the bounding sphere plus a tenth, spread over 1024
        // texels: a radius of 10 m gives 22 / 1024, about 0.0215 m a texel.
        const double texel = 2.0 * 1.1 * double(sphere.radius) / 1024.0;
        // The move that puts this cascade's centre on a grid point in the sun's x and y.
        const double cx = cascade_dot(sphere.centre, sun.right), cy = cascade_dot(sphere.centre, sun.up);
        // With a texel of 0.02 and cx at 0.047, the nearest grid point is 2 texels, or 0.04, so dx
        // is -0.007.
        const double dx = std::round(cx / texel) * texel - cx, dy = std::round(cy / texel) * texel - cy;
        // Takes an offset in texels from that grid point, turns it into a world move along the
        // sun's right and up axes, and rebuilds the cascades from a view placed there. The sun
        // stays the same throughout, so only the view's place varies. The position is returned by
        // value, since the cascades end with the call.
        auto moved = [&](double sx, double sy) {
            mm_vec3_f64 at = start;
            const double x = dx + sx * texel, y = dy + sy * texel;
            at.x += x * sun.right.x + y * sun.up.x;
            at.y += x * sun.right.y + y * sun.up.y;
            at.z += x * sun.right.z + y * sun.up.z;
            const mm_camera_perspective view = cascade_view(0.025f, 20100.0f, at);
            c_shadow_cascade cascades[4];
            shadow_cascades_compute_splits(cascades, view, sun, cascade_quadrants, 16.0f / 9.0f);
            return math_mat4_f64_translation(cascades[j].camera.transform);
        };
        const mm_vec3_f64 centred = moved(0.0, 0.0);
        // From a grid point the next rounding step is half a texel away on either side, so these
        // offsets stay short of it. From an uncentred start even a quarter texel could cross it.
        for (const auto& [sx, sy] : {std::pair{0.25, 0.0}, {-0.25, 0.0}, {0.0, 0.25}, {0.2, -0.2}})
        {
            const mm_vec3_f64 p = moved(sx, sy);
            EXPECT_NEAR(p.x, centred.x, 1e-6) << j << " " << sx << " " << sy;
            EXPECT_NEAR(p.y, centred.y, 1e-6) << j << " " << sx << " " << sy;
            EXPECT_NEAR(p.z, centred.z, 1e-6) << j << " " << sx << " " << sy;
        }
        const mm_vec3_f64 far = moved(3.3, -2.2);
        const mm_vec3_f64 d{far.x - centred.x, far.y - centred.y, far.z - centred.z};
        // Along the sun's right axis 3.3 texels round to 3, and along its up axis -2.2 round to
        // -2.
        EXPECT_NEAR(cascade_dot(d, sun.right) / texel, 3.0, 1e-3) << j;
        EXPECT_NEAR(cascade_dot(d, sun.up) / texel, -2.0, 1e-3) << j;
    }
}
