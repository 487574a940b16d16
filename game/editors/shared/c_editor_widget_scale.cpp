/*
 * Resizes a box by dragging one of three knobs that sit along the edited object's axes. Outside a
 * drag, a mouse move rebuilds the knob boxes from the current box and marks the nearest one hit. A
 * press turns that mark into a dragged axis and a fixed drag plane, and later moves push both
 * faces of the box on that axis apart or together by the distance the mouse point travelled. The
 * object's transform is read but not written, and render derives its handles from the same half
 * sizes as the hover test.
 */
#include "game/editors/shared/c_editor_widget_scale.h"

#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "game/editors/shared/editor_widget_axis_handles.h"
#include "game/editors/shared/editor_widget_geometry.h"

#include <cfloat>
#include <cmath>

namespace
{

// Moves of the mouse shorter than this change nothing.
constexpr double smallest_step = 1e-4;

double component(const mm_vec3_f64& v, int32_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The writable twin of the overload above. Any index other than 0 or 1 selects z, so callers keep
// to 0..2.
double& component(mm_vec3_f64& v, int32_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Holds extents without the box's centre. Handles built from it start at the object's origin, so
// they meet the faces when the box is centred there.
mm_vec3_f64 half_size(const mm_aabb_f64& box)
{
    return {(box.max.x - box.min.x) * 0.5, (box.max.y - box.min.y) * 0.5, (box.max.z - box.min.z) * 0.5};
}

} // namespace

void c_editor_widget_scale::init(mm_file_system& files, c_resource_manager_deferred& deferred,
                                 mm_resource_manager& resources)
{
    deferred.load_mesh(files, mm_string("meshes/unit_cube_centred.mesh"), mesh);
    material.init(resources);
}

int32_t c_editor_widget_scale::on_mouse_move(const mm_platform_base& platform, const mm_vec2& mouse,
                                             mm_camera& camera, const mm_mat4_f64& edited, mm_aabb_f64& box)
{
    const editor_widget_mouse ray = editor_widget_mouse_ray(platform, mouse, camera);
    if (!dragging)
    {
        const mm_vec3_f64 h = half_size(box);
        const double k = double(knob_size) * double(scale);
        float nearest = FLT_MAX;
        int32_t hovered = -1;
        for (int32_t i = 0; i < 3; ++i)
        {
            axis_hovered[i] = false;
            if (!axis_enabled[i])
                continue;
            // Only the knob picks, not the stem.
            mm_aabb_f64 knob = {{-k * 0.5, -k * 0.5, -k * 0.5}, {k * 0.5, k * 0.5, k * 0.5}};
            // The knob's outer end lies on the box's face. With h = 2, knob_size 0.25 and scale 1,
            // it spans 1.75 to 2 along its axis and -0.125 to 0.125 across it.
            component(knob.min, i) = component(h, i) - k;
            component(knob.max, i) = component(h, i);
            float distance = 0.0f;
            if (editor_widget_pick(edited, knob, ray.segment, distance) && distance < nearest)
            {
                nearest = distance;
                hovered = i;
            }
        }
        if (hovered < 0)
            return 0;
        axis_hovered[hovered] = true;
        return hovered + 1;
    }
    editor_widget_ray_plane(ray.ray, plane_normal, plane_distance, drag_current);
    double delta = math_vec3_f64_distance(drag_current, drag_previous);
    // drag_previous is left alone here, so slow movement adds up: two steps of 0.00006 in one
    // direction pass the limit together.
    if (delta <= smallest_step)
        return 0;
    const mm_vec3_f64& centre = math_mat4_f64_translation(edited);
    // A distance has no sign; coming nearer to the centre means shrinking.
    if (math_vec3_f64_distance(drag_previous, centre) > math_vec3_f64_distance(drag_current, centre))
        delta = -delta;
    for (int32_t i = 0; i < 3; ++i)
    {
        if (!axis_dragged[i])
            continue;
        // Both faces move by the full delta, which keeps the box's centre in place. A delta of 0.5
        // turns -1..1 into -1.5..1.5, so the size grows by 1.
        component(box.min, i) -= delta;
        component(box.max, i) += delta;
    }
    drag_previous = drag_current;
    return 0;
}

bool c_editor_widget_scale::on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                                            bool ui_holds_mouse, int32_t state, const mm_mat4_f64& edited,
                                            const mm_aabb_f64&)
{
    if (ui_holds_mouse)
        return false;
    if (state == 1)
    {
        const int32_t axis = editor_widget_hovered_axis(axis_hovered);
        if (axis < 0)
            return false;
        const mm_vec3_f64 turned =
            math_mat4_f64_rotate_vec3(edited, mm_vec3_f64{axes[axis].x, axes[axis].y, axes[axis].z});
        drag_axis = {float(turned.x), float(turned.y), float(turned.z)};
        // The plane is chosen once from the view at the press and kept for the whole drag, so
        // successive points stay comparable.
        plane_normal = editor_widget_drag_plane_normal(camera.forward, drag_axis);
        const mm_vec3_f64& centre = math_mat4_f64_translation(edited);
        plane_distance = editor_widget_start_drag(platform, mouse, camera, plane_normal, centre, drag_current);
        drag_previous = drag_current;
        transform_at_drag_start = edited;
        axis_dragged[axis] = true;
        dragging = true;
        return true;
    }
    dragging = false;
    for (bool& dragged : axis_dragged)
        dragged = false;
    return false;
}

void c_editor_widget_scale::render(mm_platform_api&, const mm_camera& camera, const mm_mat4_f64& edited,
                                   const mm_aabb_f64& box)
{
    const mm_vec3_f64 h = half_size(box);
    const double k = double(knob_size) * double(scale);
    const double stem = 0.05 * double(scale);
    const mm_mat3 identity;
    for (int32_t i = 0; i < 3; ++i)
    {
        if (!axis_enabled[i])
            continue;
        const uint32_t color = editor_widget_axis_color(i, axis_hovered[i], dragging);
        mm_vec3_f64 stem_size = {stem, stem, stem};
        // The stem runs from the origin to the face: for a centred unit mesh and h = 2, length 2
        // placed at 1 covers 0 to 2.
        component(stem_size, i) = component(h, i);
        mm_vec3_f64 stem_at;
        component(stem_at, i) = component(h, i) * 0.5;
        editor_widget_draw_mesh(material, camera, mesh, color,
                                math_mat4_f64_mul(edited, editor_widget_compose(stem_at, identity, stem_size)));
        mm_vec3_f64 knob_at;
        // Matches the pick box in on_mouse_move, so a change to one needs the same change in the
        // other: h = 2 and k = 0.25 put the middle at 1.875.
        component(knob_at, i) = component(h, i) - k * 0.5;
        editor_widget_draw_mesh(material, camera, mesh, color,
                                math_mat4_f64_mul(edited, editor_widget_compose(knob_at, identity, {k, k, k})));
    }
}
