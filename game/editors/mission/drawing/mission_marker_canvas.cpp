/*
 * Forwards marker shapes to the platform's debug drawing, adding the camera the canvas was built
 * with. The depth comparison is state outside the canvas, so a caller begins a pass or the overlay
 * first and then draws the shapes meant for it. Platform and camera are held by reference and must
 * outlive the canvas.
 */
#include "game/editors/mission/drawing/mission_marker_canvas.h"

#include "engine/platform/mm_platform_api.h"

void mission_platform_marker_canvas::begin_pass(bool hidden)
{
    // The two comparisons are exact opposites, so against an unchanged depth buffer a fragment
    // passes in one pass and fails in the other. With 0.5 stored, a fragment at 0.5 belongs to the
    // visible pass and one at 0.6 to the hidden pass.
    platform.set_depth_func(hidden ? compare_greater : compare_less_equal);
}

void mission_platform_marker_canvas::begin_overlay()
{
    gl_set_depth_state(false, false);
    // Puts back the usual comparison, which a hidden pass before the overlay would have left at
    // greater.
    platform.set_depth_func(compare_less_equal);
}

void mission_platform_marker_canvas::line(const mm_vec3_f64& from, const mm_vec3_f64& to, mm_color8 colour)
{
    platform.draw_line(camera, from, to, colour);
}

void mission_platform_marker_canvas::box_wire(const mm_mat4_f64& transform, const mm_vec3_f64& min,
                                              const mm_vec3_f64& max, mm_color8 colour)
{
    platform.draw_box_wire(camera, transform, min, max, colour);
}

void mission_platform_marker_canvas::box_solid(const mm_mat4_f64& transform, const mm_vec3_f64& min,
                                               const mm_vec3_f64& max, mm_color8 colour)
{
    platform.draw_box_solid(camera, transform, min, max, colour);
}

void mission_platform_marker_canvas::box_wire_centered(const mm_mat4_f64& transform, const mm_vec3_f64& size,
                                                       mm_color8 colour)
{
    platform.draw_box_wire_centered(camera, transform, size, colour);
}

void mission_platform_marker_canvas::box_solid_centered(const mm_mat4_f64& transform, const mm_vec3_f64& size,
                                                        mm_color8 colour)
{
    platform.draw_box_solid_centered(camera, transform, size, colour);
}

void mission_platform_marker_canvas::cylinder_wire(const mm_mat4_f64& transform, float radius, float height,
                                                   int32_t segments, mm_color8 colour)
{
    platform.draw_cylinder_wire(camera, transform, radius, height, segments, colour);
}
