/*
 * Resizes an axis-aligned box by dragging one of six face handles. While no drag runs, a mouse
 * move picks the nearest handle under the mouse ray and leaves its face in active_face; a press
 * reads that result, so a move has to come before it. The press fixes a world axis, a plane and a
 * copy of the box, later moves intersect the mouse ray with that plane, and the release applies
 * the last point again. The face index ties the parts together: it selects the coordinate to move,
 * the normal and the handle rotation.
 */
#include "game/editors/shared/c_editor_box_widget.h"

#include "engine/foundation/math/mm_rounding.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "game/editors/shared/editor_widget_geometry.h"
#include "game/services/settings/color_palettes.h"

#include <cfloat>
#include <cmath>

namespace
{

constexpr float half_pi = 1.57079632679f;
constexpr float pi = 3.14159265359f;

} // namespace

// Faces 0 to 2 use the max corner and 3 to 5 the min corner, with face % 3 giving the axis: face 4
// is min.y. The result refers into the box, so it must not outlive it.
double& box_face_coordinate(int32_t face, mm_aabb_f64& box)
{
    mm_vec3_f64& side = face < 3 ? box.max : box.min;
    switch (face % 3)
    {
    case 0:
        return side.x;
    case 1:
        return side.y;
    default:
        return side.z;
    }
}

double box_face_coordinate(int32_t face, const mm_aabb_f64& box)
{
    // The copy is not const, so the call below resolves to the overload returning a reference;
    // passing the const box would make this function call itself without end.
    mm_aabb_f64 copy = box;
    return box_face_coordinate(face, copy);
}

mm_vec3 box_face_normal(int32_t face)
{
    const float sign = face < 3 ? 1.0f : -1.0f;
    switch (face % 3)
    {
    case 0:
        return {sign, 0.0f, 0.0f};
    case 1:
        return {0.0f, sign, 0.0f};
    default:
        return {0.0f, 0.0f, sign};
    }
}

c_editor_box_widget::c_editor_box_widget()
{
    const float t = handle_thickness;
    // Covers stem and knob together: with length 0.5 and thickness 0.125 it ends at y 0.5625, the
    // outer side of a knob centred at 0.5. It is built once, so later changes to the two sizes do
    // not reach it.
    handle_box = {{-t * 0.5, 0.0, -t * 0.5}, {t * 0.5, handle_length + t * 0.5, t * 0.5}};
    // Each turns the handle's +Y onto its face's normal.
    math_mat3_rotation_z(face_rotations[0], -half_pi);
    math_mat3_identity(face_rotations[1]);
    math_mat3_rotation_x(face_rotations[2], half_pi);
    math_mat3_rotation_z(face_rotations[3], half_pi);
    math_mat3_rotation_z(face_rotations[4], -pi);
    math_mat3_rotation_x(face_rotations[5], -half_pi);
}

void c_editor_box_widget::init(mm_file_system& files, c_resource_manager_deferred& deferred,
                               mm_resource_manager& resources)
{
    deferred.load_mesh(files, mm_string("meshes/unit_cube_centred.mesh"), mesh);
    material.init(resources);
}

// Shrinks the box to its centre point, then puts back the one coordinate that belongs to the face.
// For a box from (0, 0, 0) to (2, 4, 6), face 0 gives (2, 2, 3).
mm_vec3_f64 c_editor_box_widget::face_centre(int32_t face, const mm_aabb_f64& box) const
{
    mm_aabb_f64 centre_box;
    centre_box.min = {(box.min.x + box.max.x) * 0.5, (box.min.y + box.max.y) * 0.5, (box.min.z + box.max.z) * 0.5};
    centre_box.max = centre_box.min;
    box_face_coordinate(face, centre_box) = box_face_coordinate(face, box);
    return face < 3 ? centre_box.max : centre_box.min;
}

mm_mat4_f64 c_editor_box_widget::face_frame(int32_t face, const mm_mat4_f64& frame, const mm_aabb_f64& box) const
{
    return math_mat4_f64_mul(frame, editor_widget_compose(face_centre(face, box), face_rotations[face], {1, 1, 1}));
}

void c_editor_box_widget::hover(const mm_segment_f64& segment, const mm_mat4_f64& frame, const mm_aabb_f64& box)
{
    float nearest = FLT_MAX;
    int32_t hovered = -1;
    for (int32_t face = 0; face < 6; ++face)
    {
        face_hovered[face] = false;
        float distance = 0.0f;
        if (editor_widget_pick(face_frame(face, frame, box), handle_box, segment, distance) && distance < nearest)
        {
            nearest = distance;
            hovered = face;
        }
    }
    // With no hit, active_face keeps its old value, but its flag was cleared in the loop. Callers
    // therefore test face_hovered[active_face], and the index stays valid for that lookup.
    if (hovered >= 0)
    {
        face_hovered[hovered] = true;
        active_face = hovered;
    }
}

void c_editor_box_widget::apply_drag(const mm_mat4_f64& frame, mm_aabb_f64& box) const
{
    const mm_vec3_f64 along = editor_widget_project_on_axis(drag_start, drag_axis, drag_current);
    // Both points go into the box's frame because the drag runs in world space while the box
    // coordinates do not.
    const mm_vec3_f64 a = math_mat4_f64_inverse_transform_point(frame, drag_start);
    const mm_vec3_f64 b = math_mat4_f64_inverse_transform_point(frame, along);
    const mm_vec3 n = box_face_normal(active_face);
    // Starting again from the saved box makes the result depend on the total drag, so neither
    // movement nor rounding adds up over successive mouse moves.
    box = box_at_drag_start;
    double& c = box_face_coordinate(active_face, box);
    // The absolute normal just selects the axis. Its sign must not enter, since moving towards +X
    // raises min.x as well as max.x.
    c += std::fabs(n.x) * (b.x - a.x) + std::fabs(n.y) * (b.y - a.y) + std::fabs(n.z) * (b.z - a.z);
    // The face's coordinate is rounded, not the distance: a face at 1.3 dragged by 0.8 has 2.1
    // rounded to the step.
    if (last_snap_step > 0.0)
        c = math_round_to_step_f64(c, last_snap_step);
}

bool c_editor_box_widget::on_mouse_move(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                                        const mm_mat4_f64& frame, mm_aabb_f64& box, double snap_step)
{
    const editor_widget_mouse ray = editor_widget_mouse_ray(platform, mouse, camera);
    if (!dragging)
    {
        hover(ray.segment, frame, box);
        return face_hovered[active_face];
    }
    editor_widget_ray_plane(ray.ray, plane_normal, plane_distance, drag_current);
    last_snap_step = snap_step;
    apply_drag(frame, box);
    return true;
}

bool c_editor_box_widget::on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                                          bool ui_holds_mouse, int32_t state, const mm_mat4_f64& frame,
                                          mm_aabb_f64& box)
{
    if (ui_holds_mouse)
        return false;
    if (state == 1)
    {
        if (!face_hovered[active_face])
            return false;
        const mm_vec3_f64 normal = math_mat4_f64_rotate_vec3(frame, mm_vec3_f64{box_face_normal(active_face).x,
                                                                                 box_face_normal(active_face).y,
                                                                                 box_face_normal(active_face).z});
        drag_axis = {float(normal.x), float(normal.y), float(normal.z)};
        plane_normal = editor_widget_drag_plane_normal(camera.forward, drag_axis);
        const mm_vec3_f64 centre = math_mat4_f64_transform_point(frame, face_centre(active_face, box));
        plane_distance = editor_widget_start_drag(platform, mouse, camera, plane_normal, centre, drag_current);
        // The grabbed point is the zero of the drag, so the face does not jump to the mouse on the
        // press.
        drag_start = drag_current;
        box_at_drag_start = box;
        dragging = true;
        return true;
    }
    if (!dragging)
        return false;
    dragging = false;
    apply_drag(frame, box);
    return true;
}

void c_editor_box_widget::render(mm_platform_api&, const mm_camera& camera, const mm_mat4_f64& frame,
                                 const mm_aabb_f64& box)
{
    for (int32_t face = 0; face < 6; ++face)
    {
        // Hovering is not updated during a drag, so the flag stays on the grabbed face and selects
        // the drag colour for it.
        e_color_palette_entry entry = palette_gizmo_box_handle;
        if (face_hovered[face])
            entry = dragging ? palette_gizmo_box_handle_drag : palette_gizmo_box_handle_hover;
        const uint32_t color = color_palettes_current_color(entry);
        const mm_mat4_f64 at_face = face_frame(face, frame, box);
        mm_mat3 identity;
        const mm_mat4_f64 stem = math_mat4_f64_mul(
            at_face, editor_widget_compose({0.0, handle_length * 0.5, 0.0}, identity,
                                           {stem_thickness, handle_length, stem_thickness}));
        editor_widget_draw_mesh(material, camera, mesh, color, stem);
        const mm_mat4_f64 knob = math_mat4_f64_mul(
            at_face, editor_widget_compose({0.0, handle_length, 0.0}, identity,
                                           {handle_thickness, handle_thickness, handle_thickness}));
        editor_widget_draw_mesh(material, camera, mesh, color, knob);
    }
}
