/*
 * Moves a transform's position along X, Y or Z by dragging one of three arrows. Mouse moves mark
 * the nearest enabled arrow as hovered, a press turns that mark into a drag axis and plane and
 * saves the transform, and further moves rebuild the edited transform from the saved one. Picking
 * and drawing share the same mirroring test, so an arrow is picked on the side where it is drawn.
 */
#include "game/editors/shared/c_editor_widget_move.h"

#include "engine/foundation/math/mm_rounding.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "game/editors/shared/editor_widget_axis_handles.h"
#include "game/editors/shared/editor_widget_geometry.h"

#include <cfloat>

c_editor_widget_move::c_editor_widget_move()
{
    set_scale(scale);
}

void c_editor_widget_move::init(mm_file_system& files, c_resource_manager_deferred& deferred,
                                mm_resource_manager& resources)
{
    deferred.load_mesh(files, mm_string("graphics/arrow.mesh"), mesh);
    material.init(resources);
}

void c_editor_widget_move::set_scale(float s)
{
    scale = s;
    const double w = 0.1 * s;
    const double length = 2.0 * s;
    // At scale 1 the X box runs from 0.1 to 2.0 and reaches 0.1 to either side; the gap at the
    // near end keeps the three boxes from all starting in the centre.
    axis_boxes[0] = {{0.1, -w, -w}, {length, w, w}};
    axis_boxes[1] = {{-w, 0.1, -w}, {w, length, w}};
    axis_boxes[2] = {{-w, -w, 0.1}, {w, w, length}};
}

bool c_editor_widget_move::mirrored(const mm_camera& camera, int32_t axis) const
{
    // A positive dot product means the axis points the way the camera looks, so the arrow would
    // lead away from the viewer.
    return face_camera && math_vec3_dot(camera.forward, axes[axis]) > 0.0f;
}

bool c_editor_widget_move::on_mouse_move(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                                         const mm_mat4_f64& parent, mm_mat4_f64& edited, double snap_step)
{
    const editor_widget_mouse ray = editor_widget_mouse_ray(platform, mouse, camera);
    // Just the position is taken from the two transforms; the arrows keep the directions in axes
    // however the object is turned.
    const mm_vec3_f64 centre = math_mat4_f64_transform_point(parent, math_mat4_f64_translation(edited));
    if (!dragging)
    {
        float nearest = FLT_MAX;
        int32_t hovered = -1;
        for (int32_t i = 0; i < 3; ++i)
        {
            // Cleared before the enabled test, so an axis switched off while hovered does not keep
            // its mark.
            axis_hovered[i] = false;
            if (!axis_enabled[i])
                continue;
            // Negating a box swaps its ends, so min is made from max: 0.1 to 2.0 along X becomes
            // -2.0 to -0.1.
            mm_aabb_f64 bounds = axis_boxes[i];
            // Mirrored through the centre, as the arrow is drawn.
            if (mirrored(camera, i))
                bounds = {{-bounds.max.x, -bounds.max.y, -bounds.max.z}, {-bounds.min.x, -bounds.min.y, -bounds.min.z}};
            float distance = 0.0f;
            if (editor_widget_pick(editor_widget_translation(centre), bounds, ray.segment, distance) &&
                distance < nearest)
            {
                nearest = distance;
                hovered = i;
            }
        }
        if (hovered >= 0)
            axis_hovered[hovered] = true;
        return hovered >= 0;
    }
    editor_widget_ray_plane(ray.ray, plane_normal, plane_distance, drag_current);
    const mm_vec3_f64 along = editor_widget_project_on_axis(drag_start, drag_axis, drag_current);
    // Restoring the saved transform first keeps the offset from being added again on each mouse
    // move.
    edited = transform_at_drag_start;
    mm_vec3_f64& position = math_mat4_f64_translation(edited);
    position = {position.x + along.x - drag_start.x, position.y + along.y - drag_start.y,
                position.z + along.z - drag_start.z};
    // Snapping acts on the resulting position and not on the offset, so an object that started off
    // the grid does not carry its old remainder along the dragged axis.
    if (snap_step > 0.0)
        math_vec3_f64_snap(position, position, snap_step);
    return true;
}

bool c_editor_widget_move::on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                                           bool ui_holds_mouse, int32_t state, const mm_mat4_f64& parent,
                                           mm_mat4_f64& edited)
{
    if (ui_holds_mouse)
        return false;
    if (state == 1)
    {
        const int32_t axis = editor_widget_hovered_axis(axis_hovered);
        if (axis < 0)
            return false;
        drag_axis = axes[axis];
        plane_normal = editor_widget_drag_plane_normal(camera.forward, drag_axis);
        const mm_vec3_f64 centre = math_mat4_f64_transform_point(parent, math_mat4_f64_translation(edited));
        plane_distance = editor_widget_start_drag(platform, mouse, camera, plane_normal, centre, drag_current);
        drag_start = drag_current;
        // Saved together with drag_start; a move adds the difference between the projected point
        // and drag_start to this position.
        transform_at_drag_start = edited;
        dragging = true;
        return true;
    }
    if (!dragging)
        return false;
    // The edited transform already holds the result of the last mouse move, so ending the drag
    // writes nothing to it.
    dragging = false;
    return true;
}

void c_editor_widget_move::render(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& parent,
                                  const mm_mat4_f64& edited)
{
    const mm_vec3_f64 centre = math_mat4_f64_transform_point(parent, math_mat4_f64_translation(edited));
    const double length = double(scale) * 175.0;
    for (int32_t i = 0; i < 3; ++i)
    {
        if (!axis_enabled[i])
            continue;
        const bool flip = mirrored(camera, i);
        // The mesh is stretched along its Y before the turn onto axis i, and a negative Y scale
        // mirrors it through the centre.
        const mm_vec3_f64 stretch = {0.1 * length, (flip ? -0.9 : 0.9) * length, 0.1 * length};
        const mm_mat4_f64 world = editor_widget_compose(centre, editor_widget_axis_turn(i), stretch);
        // Mirroring reverses the winding of the triangles, so the culled side has to change too or
        // the arrow would show its inside. Back-face culling is set again after the draw for
        // whatever is drawn next.
        if (flip)
            platform.set_cull_face(face_front);
        editor_widget_draw_mesh(material, camera, mesh, editor_widget_axis_color(i, axis_hovered[i], dragging), world);
        if (flip)
            platform.set_cull_face(face_back);
    }
}
