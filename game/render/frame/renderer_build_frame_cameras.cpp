/*
 * Builds the cameras one frame draws with, from the draw lists and three perspective cameras. The
 * render camera comes first, because the sun, rain and water cameras are placed from it, and the
 * shadow cascades are split last from the render and sun cameras. Each orthographic camera gets
 * its extents, planes and transform before its update.
 */
#include "game/render/frame/c_render_frame_cameras.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform_base.h"
#include "game/render/frame/renderer_render_camera.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/shadows/shadow_cascades.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <numbers>

namespace
{

constexpr double debug_from_above_height = 2000.0;

void look_down(mm_camera_orthographic& camera)
{
    mm_mat3 down;
    math_mat3_rotation_x(down, float(std::numbers::pi / 2.0));
    math_mat4_f64_set_rotation(camera.transform, down);
}

} // namespace

void renderer_build_rain_camera(mm_camera_orthographic& rain, const c_render_draw_lists& lists,
                                const mm_camera& render_camera)
{
    const float half = lists.rain_area_size / 2.0f;
    rain.set_extents(-half, half, -half, half);
    rain.near_plane = 0.1f;
    rain.far_plane = 150.0f;
    math_mat4_f64_set_rotation(rain.transform, lists.rain_rotation);
    const mm_vec3& axis = math_mat3_column(lists.rain_rotation, 2);
    const mm_vec3_f64& from = math_mat4_f64_translation(render_camera.transform);
    // Sits 100 m back from the eye along the rain's third axis, which puts the eye inside the
    // depth range of 0.1 to 150 with 50 m to spare behind it.
    math_mat4_f64_translation(rain.transform) = {from.x - 100.0 * double(axis.x), from.y - 100.0 * double(axis.y),
                                                 from.z - 100.0 * double(axis.z)};
    rain.update(1.0f);
}

void renderer_build_water_camera(mm_camera_orthographic& water, const c_render_draw_lists& lists,
                                 const mm_camera& render_camera)
{
    water.set_extents(-128.0f, 128.0f, -128.0f, 128.0f);
    water.near_plane = 20.0f;
    water.far_plane = 200.0f;
    look_down(water);
    mm_vec3_f64 at = math_mat4_f64_translation(render_camera.transform);
    // Follows the eye in x and z but not in height: from 100 m above the origin, planes at 20 and
    // 200 cover heights from +80 to -100 around it.
    at.y = lists.origin.y + 100.0;
    math_mat4_f64_translation(water.transform) = at;
    water.update(1.0f);
}

void renderer_build_heatmap_camera(mm_camera_orthographic& heatmap, const c_render_draw_lists& lists)
{
    const mm_aabb_f64& b = lists.heatmap_bounds;
    // The 200 adds 100 m on each side: bounds from 0 to 1000 give a half width of 600 about the
    // centre 500, so -100 to 1100. The subtraction is done in double, before narrowing to float.
    const float half_x = float((b.max.x - b.min.x + 200.0) / 2.0);
    const float half_z = float((b.max.z - b.min.z + 200.0) / 2.0);
    heatmap.set_extents(-half_x, half_x, -half_z, half_z);
    heatmap.near_plane = 1.0f;
    heatmap.far_plane = 500.0f;
    look_down(heatmap);
    math_mat4_f64_translation(heatmap.transform) = {(b.min.x + b.max.x) / 2.0, lists.origin.y + 250.0,
                                                    (b.min.z + b.max.z) / 2.0};
    heatmap.update(1.0f);
}

void renderer_build_frame_cameras(c_render_frame_cameras& c, const c_render_pipeline& pipeline,
                                  const mm_platform_base& platform, const c_render_draw_lists& lists,
                                  const c_render_target_set& targets, const mm_camera_perspective& current,
                                  const mm_camera_perspective& previous, const mm_camera_perspective& next)
{
    c.aspect = renderer_frame_aspect(platform, lists);
    renderer_build_render_camera(c.render, current, lists, c.aspect);
    if (pipeline.debug_view_from_above)
    {
        // Raised before the sun, rain and water cameras are built, so they start from the raised
        // camera; the previous and next cameras stay at their own height.
        math_mat4_f64_translation(c.render.transform).y += debug_from_above_height;
        c.render.update(c.aspect);
    }
    renderer_build_render_camera(c.previous, previous, lists, c.aspect);
    renderer_build_render_camera(c.next, next, lists, c.aspect);
    sun_camera_build(c.sun, lists, c.render);
    renderer_build_rain_camera(c.rain, lists, c.render);
    renderer_build_water_camera(c.water, lists, c.render);
    renderer_build_heatmap_camera(c.heatmap, lists);
    shadow_cascades_compute_splits(c.cascades, c.render, c.sun, targets.shadow_atlas.quadrant_size, c.aspect);
}
