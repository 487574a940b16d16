/*
 * Builds a frame's whole set of cameras from three world-space views and hand-filled draw lists,
 * then checks where each one stands, how far it reaches and which way it looks. The views pass
 * through one helper that gives them the same turn, and positions are compared through another,
 * within a small tolerance. A second build into the same camera set, with a pipeline flag turned
 * on, checks what that flag moves and what it leaves alone.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform_base.h"
#include "game/render/frame/c_render_frame_cameras.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <gtest/gtest.h>

namespace
{

// Sets only the field of view and the transform, so the near and far planes checked later must
// come from the build.
mm_camera_perspective frame_view(const mm_vec3_f64& at, float fov)
{
    mm_camera_perspective camera;
    camera.field_of_view = fov;
    mm_mat3 r;
    math_mat3_rotation_y(r, 0.4f);
    math_mat4_f64_set_rotation(camera.transform, r);
    math_mat4_f64_translation(camera.transform) = at;
    return camera;
}

// The sun and rain positions are float directions scaled by 200 and 100, so an exact comparison
// would fail on rounding; what names the camera in a failure.
void expect_at(const mm_camera& camera, double x, double y, double z, const char* what)
{
    const mm_vec3_f64& p = math_mat4_f64_translation(camera.transform);
    EXPECT_NEAR(p.x, x, 1e-4) << what;
    EXPECT_NEAR(p.y, y, 1e-4) << what;
    EXPECT_NEAR(p.z, z, 1e-4) << what;
}

} // namespace

// Every camera of a frame in render space, from the view's three cameras and the lists.
TEST(frame_cameras, every_camera_of_the_frame_stands_in_render_space_as_the_lists_ask)
{
    c_render_pipeline pipeline;
    mm_platform_base platform;
    platform.aspect = 2.0f;
    c_render_draw_lists lists;
    // Render space is the world position plus this origin: x 1010 - 1000 = 10 and z -1990 + 2000 =
    // 10.
    lists.origin = {-1000.0, 0.0, 2000.0};
    lists.rain_area_size = 40.0f;
    math_mat3_rotation_x(lists.rain_rotation, 1.3f);
    // These bounds are already in render space: the origin is not added to them.
    lists.heatmap_bounds = {{-50.0, 0.0, 10.0}, {50.0, 5.0, 30.0}};
    c_render_target_set targets;
    for (uint32_t& q : targets.shadow_atlas.quadrant_size)
        q = 512;

    c_render_frame_cameras c;
    // The views differ by 1 m in x and in field of view, so swapped cameras would show.
    renderer_build_frame_cameras(c, pipeline, platform, lists, targets, frame_view({1010.0, 30.0, -1990.0}, 1.1f),
                                 frame_view({1009.0, 30.0, -1990.0}, 1.0f), frame_view({1011.0, 30.0, -1990.0}, 1.2f));
    EXPECT_EQ(c.aspect, 2.0f);
    expect_at(c.render, 10.0, 30.0, 10.0, "render");
    expect_at(c.previous, 9.0, 30.0, 10.0, "previous");
    expect_at(c.next, 11.0, 30.0, 10.0, "next");
    for (const mm_camera_perspective* p : {&c.render, &c.previous, &c.next})
    {
        EXPECT_EQ(p->near_plane, 0.025f);
        EXPECT_EQ(p->far_plane, 20100.0f);
    }
    EXPECT_EQ(c.render.field_of_view, 1.1f);
    EXPECT_EQ(c.next.field_of_view, 1.2f);

    // The rain looks along its direction over its area, from 100 m back.
    EXPECT_EQ(c.rain.extent_left, -20.0f);
    // Half of the area's 40 m on each side.
    EXPECT_EQ(c.rain.extent_top, 20.0f);
    EXPECT_EQ(c.rain.far_plane, 150.0f);
    const mm_vec3& rain_axis = math_mat3_column(lists.rain_rotation, 2);
    EXPECT_FLOAT_EQ(c.rain.forward.y, rain_axis.y);
    expect_at(c.rain, 10.0 - 100.0 * rain_axis.x, 30.0 - 100.0 * rain_axis.y, 10.0 - 100.0 * rain_axis.z, "rain");

    // Water and heat map look straight down from their heights above the sea.
    EXPECT_NEAR(c.water.forward.y, -1.0f, 1e-6f);
    // The height is 100 whatever the camera's own 30; only x and z follow it.
    expect_at(c.water, 10.0, 100.0, 10.0, "water");
    EXPECT_EQ(c.water.extent_right, 128.0f);
    EXPECT_EQ(c.water.near_plane, 20.0f);
    EXPECT_NEAR(c.heatmap.forward.y, -1.0f, 1e-6f);
    // The middle of the bounds: x (-50 + 50) / 2 = 0, z (10 + 30) / 2 = 20.
    expect_at(c.heatmap, 0.0, 250.0, 20.0, "heatmap");
    // Half the box plus a margin of 100: 50 + 100 across, 10 + 100 along z.
    EXPECT_EQ(c.heatmap.extent_right, 150.0f);
    EXPECT_EQ(c.heatmap.extent_top, 110.0f);
    // Its picture's up is the box's z.
    EXPECT_NEAR(c.heatmap.up.z, 1.0f, 1e-6f);

    // The sun stands 200 m back from the render camera along its own direction.
    expect_at(c.sun, 10.0 - 200.0 * c.sun.forward.x, 30.0 - 200.0 * c.sun.forward.y,
              10.0 - 200.0 * c.sun.forward.z, "sun");
    EXPECT_EQ(c.cascades[3].far, 350.0f);
    // The first cascade starts at the render camera's near plane, so no gap is left before it.
    EXPECT_EQ(c.cascades[0].near, 0.025f);

    // The debug view from above lifts only the render camera.
    pipeline.debug_view_from_above = true;
    renderer_build_frame_cameras(c, pipeline, platform, lists, targets, frame_view({1010.0, 30.0, -1990.0}, 1.1f),
                                 frame_view({1009.0, 30.0, -1990.0}, 1.0f), frame_view({1011.0, 30.0, -1990.0}, 1.2f));
    // 30 + 2000 in height, with x and z unchanged.
    expect_at(c.render, 10.0, 2030.0, 10.0, "render from above");
    expect_at(c.previous, 9.0, 30.0, 10.0, "previous from above");
}
