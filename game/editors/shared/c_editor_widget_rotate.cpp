/*
 * Picks one of three rings around a transform and turns the transform while the mouse drags. A
 * mouse move outside a drag marks the nearest enabled axis as hovered; a press takes that mark and
 * fixes a world-space axis and a plane through the centre. Later moves intersect the mouse ray
 * with that plane and turn the transform by the angle since the previous point, with its position
 * kept. A press therefore depends on an earlier move, and drawing on the mesh and material that
 * init loads.
 */
#include "game/editors/shared/c_editor_widget_rotate.h"

#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "game/editors/shared/editor_widget_axis_handles.h"
#include "game/editors/shared/editor_widget_geometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

// Mouse points nearer the centre than this (squared) give no direction.
constexpr double centre_dead_zone_squared = 1e-4;

mm_vec3 world_axis(const mm_mat4_f64& transform, const mm_vec3& axis)
{
    const mm_vec3_f64 turned = math_mat4_f64_rotate_vec3(transform, mm_vec3_f64{axis.x, axis.y, axis.z});
    return {float(turned.x), float(turned.y), float(turned.z)};
}

} // namespace

c_editor_widget_rotate::c_editor_widget_rotate()
{
    // The slabs have no initialiser of their own, so the default scale goes through set_scale to
    // give the first hover test something to hit.
    set_scale(scale);
}

void c_editor_widget_rotate::init(mm_file_system& files, c_resource_manager_deferred& deferred,
                                  mm_resource_manager& resources)
{
    deferred.load_mesh(files, mm_string("meshes/rotation_widget.mesh"), mesh);
    material.init(resources);
}

// Assigning scale directly would resize the drawn rings but leave the slabs behind. Each slab is
// thin along its own axis: for s = 2 the X slab spans -0.1 to 0.1 in x and -2 to 2 in y and z.
void c_editor_widget_rotate::set_scale(float s)
{
    scale = s;
    const double w = 0.05 * s;
    axis_boxes[0] = {{-w, -s, -s}, {w, s, s}};
    axis_boxes[1] = {{-s, -w, -s}, {s, w, s}};
    axis_boxes[2] = {{-s, -s, -w}, {s, s, w}};
}

void c_editor_widget_rotate::on_mouse_move(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                                           mm_mat4_f64& edited)
{
    const editor_widget_mouse ray = editor_widget_mouse_ray(platform, mouse, camera);
    if (!dragging)
    {
        float nearest = FLT_MAX;
        int32_t hovered = -1;
        for (int32_t i = 0; i < 3; ++i)
        {
            axis_hovered[i] = false;
            float distance = 0.0f;
            if (axis_enabled[i] && editor_widget_pick(edited, axis_boxes[i], ray.segment, distance) &&
                distance < nearest)
            {
                nearest = distance;
                hovered = i;
            }
        }
        if (hovered >= 0)
            axis_hovered[hovered] = true;
        return;
    }
    editor_widget_ray_plane(ray.ray, plane_normal, plane_distance, drag_current);
    const mm_vec3_f64& centre = math_mat4_f64_translation(transform_at_drag_start);
    mm_vec3_f64 a = {drag_start.x - centre.x, drag_start.y - centre.y, drag_start.z - centre.z};
    mm_vec3_f64 b = {drag_current.x - centre.x, drag_current.y - centre.y, drag_current.z - centre.z};
    // Returning before drag_start changes means the next usable point is measured from the last
    // usable one, so no part of the turn is lost.
    if (math_vec3_f64_dot(a, a) <= centre_dead_zone_squared || math_vec3_f64_dot(b, b) <= centre_dead_zone_squared)
        return;
    math_vec3_f64_normalize(a);
    math_vec3_f64_normalize(b);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    double theta = std::acos(std::clamp(math_vec3_f64_dot(a, b), -1.0, 1.0));
    const mm_vec3_f64 normal = {plane_normal.x, plane_normal.y, plane_normal.z};
    mm_vec3_f64 turning;
    // acos gives no sign, so b is tested against the direction at right angles to a in the plane.
    // With normal +Z and a = +X that direction is +Y; b = (0.6, -0.8, 0) gives -0.8, so theta
    // becomes about -0.927.
    math_vec3_f64_cross(turning, normal, a);
    if (theta > 0.0 && math_vec3_f64_dot(turning, b) < 0.0)
        theta = -theta;
    mm_mat4_f64 turn;
    math_mat4_f64_set_axis_angle(turn, theta, {drag_axis.x, drag_axis.y, drag_axis.z});
    // A copy, because the product below overwrites edited; it is put back after the columns are
    // rebuilt.
    const mm_vec3_f64 position = math_mat4_f64_translation(edited);
    edited = math_mat4_f64_mul(turn, editor_widget_rotation_of(edited));
    // Each drag update multiplies onto the last result, so the axes are brought back to unit
    // length to stop rounding from building up. Any scale in them is lost too.
    for (int32_t c = 0; c < 3; ++c)
    {
        mm_vec3_f64 column = {edited.m[4 * c], edited.m[4 * c + 1], edited.m[4 * c + 2]};
        if (math_vec3_f64_dot(column, column) > 0.0)
            math_vec3_f64_normalize(column);
        else
            column = {1.0, 0.0, 0.0};
        edited.m[4 * c] = column.x;
        edited.m[4 * c + 1] = column.y;
        edited.m[4 * c + 2] = column.z;
    }
    math_mat4_f64_translation(edited) = position;
    drag_start = drag_current;
}

bool c_editor_widget_rotate::on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                                             bool ui_holds_mouse, int32_t state, mm_mat4_f64& edited)
{
    if (ui_holds_mouse)
        return false;
    if (state == 1)
    {
        const int32_t axis = editor_widget_hovered_axis(axis_hovered);
        if (axis < 0)
            return false;
        // Taken once in world space, so the ring's axis stays fixed while edited turns under it.
        drag_axis = world_axis(edited, axes[axis]);
        plane_normal = drag_axis;
        const mm_vec3_f64& centre = math_mat4_f64_translation(edited);
        plane_distance = editor_widget_start_drag(platform, mouse, camera, plane_normal, centre, drag_current);
        drag_start = drag_current;
        transform_at_drag_start = edited;
        dragging = true;
        return true;
    }
    dragging = false;
    return false;
}

void c_editor_widget_rotate::render(mm_platform_api&, const mm_camera& camera, const mm_mat4_f64& edited)
{
    constexpr float half_pi = 1.57079632679f;
    for (int32_t i = 0; i < 3; ++i)
    {
        if (!axis_enabled[i])
            continue;
        // The ring lies across +Y; these lay it across X and Z.
        mm_mat3 turn;
        if (i == 0)
            math_mat3_rotation_z(turn, half_pi);
        else if (i == 2)
            math_mat3_rotation_x(turn, half_pi);
        // Equals the full width of a pick slab, which reaches scale to each side of the centre.
        const double size = 2.0 * double(scale);
        const mm_mat4_f64 world = math_mat4_f64_mul(edited, editor_widget_compose({}, turn, {size, size, size}));
        editor_widget_draw_mesh(material, camera, mesh, editor_widget_axis_color(i, axis_hovered[i], dragging), world);
    }
}
