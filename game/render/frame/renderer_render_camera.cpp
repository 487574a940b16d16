/*
 * Prepares the camera and aspect ratio a frame is drawn with, leaving the view camera itself
 * unchanged. The caller passes the aspect in, so it can come from renderer_frame_aspect or
 * elsewhere.
 */
#include "game/render/frame/renderer_render_camera.h"

#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

namespace
{
// A quarter of the default near distance, for hands and tools close to the eye.
constexpr float render_near = 0.025f;
constexpr float render_far = 20100.0f;
} // namespace

float renderer_frame_aspect(const mm_platform_base& platform, const c_render_draw_lists& lists)
{
    return lists.has_aspect_override != 0 ? lists.aspect_override : platform.aspect;
}

void renderer_build_render_camera(mm_camera_perspective& out, const mm_camera_perspective& view,
                                  const c_render_draw_lists& lists, float aspect)
{
    out.transform = view.transform;
    // A reference into out.transform, so the assignment below moves the camera and keeps its
    // rotation: x 100 with origin x -90 gives 10.
    mm_vec3_f64& position = math_mat4_f64_translation(out.transform);
    position = {position.x + lists.origin.x, position.y + lists.origin.y, position.z + lists.origin.z};
    out.field_of_view = view.field_of_view;
    out.near_plane = render_near;
    out.far_plane = render_far;
    out.update(aspect);
}
