/*
 * Lets the mouse change the selection or move the held clipboard. A click with control or shift on
 * a hovered component sets or widens the selection; otherwise the event goes to the box widget or
 * the move widget, depending on selection_tool. The widgets edit a box or a transform in place,
 * after which the voxel corners are brought up to date or, for a held clipboard, the paste
 * conflicts are rebuilt. The handlers return true when they have used the event.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double quarter_metre = 0.25;

// The box's corners put back in order after a handle crossed the opposite side.
void order_corners(mm_aabb_f64& box)
{
    const double lo[3] = {std::min(box.min.x, box.max.x), std::min(box.min.y, box.max.y),
                          std::min(box.min.z, box.max.z)};
    const double hi[3] = {std::max(box.min.x, box.max.x), std::max(box.min.y, box.max.y),
                          std::max(box.min.z, box.max.z)};
    box.min = {lo[0], lo[1], lo[2]};
    box.max = {hi[0], hi[1], hi[2]};
}

// Rounds the same way as the paste offset, so both agree on when the clipboard has entered a new
// voxel.
int32_t nearest_voxel(double metres)
{
    return int32_t(std::floor(metres * 4.0 + 0.5));
}
}

bool c_game_state_vehicle_editor::vehicle_editor_component_selection_corners(
    const c_scene_vehicle_component_base& component, mm_vec3_s32& out_min, mm_vec3_s32& out_max) const
{
    // A jointed child part stands for its whole component, whose box is about the parent.
    const c_scene_vehicle_component_base* whole = &component;
    if (auto* part = const_cast<c_scene_vehicle_component_base&>(component).as_multibody(); part && part->parent)
        whole = part->parent;
    // Without a body there is no way from the component's position to the vehicle's grid.
    if (whole->body == nullptr)
        return false;
    // The component's voxels in the vehicle's grid, the last layer included (B is exclusive).
    const mm_aabb_f64 own = vehicle_editor_component_box(*whole);
    const mm_vec3_s32 at = vehicle_grid_voxel(*whole->body, whole->voxel_position);
    out_min = {at.x + nearest_voxel(own.min.x), at.y + nearest_voxel(own.min.y), at.z + nearest_voxel(own.min.z)};
    // The box ends on its last voxel, hence the added one: a single voxel at x = 2 gives corners 2
    // and 3.
    out_max = {at.x + nearest_voxel(own.max.x) + 1, at.y + nearest_voxel(own.max.y) + 1,
               at.z + nearest_voxel(own.max.z) + 1};
    return true;
}

bool c_game_state_vehicle_editor::vehicle_editor_take_component_into_selection()
{
    // Applies only while no clipboard is held, as the corners of a held one must not change.
    if (hovered_component == nullptr || clipboard_state != 0 || (control_down == 0 && shift_down == 0))
        return false;
    mm_vec3_s32 lo;
    mm_vec3_s32 hi;
    if (!vehicle_editor_component_selection_corners(*hovered_component, lo, hi))
        return false;
    // Control wins if both keys are down. With a selection from 0 to 4 and a component from 6 to
    // 7, shift gives 0 to 7 and control gives 6 to 7.
    if (control_down == 0)
    {
        // Shift: the current selection grows to take the component in.
        const mm_vec3_s32& a = selection_corners[0];
        const mm_vec3_s32& b = selection_corners[1];
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
    // The corners in the selection's own frame, so that its transform puts them there.
    const mm_vec3_f64 p0 = math_mat4_f64_inverse_transform_point(
        selection_transform, {lo.x * quarter_metre, lo.y * quarter_metre, lo.z * quarter_metre});
    const mm_vec3_f64 p1 = math_mat4_f64_inverse_transform_point(
        selection_transform, {hi.x * quarter_metre, hi.y * quarter_metre, hi.z * quarter_metre});
    selection_box.min = p0;
    selection_box.max = p1;
    // In a turned selection frame the lower voxel corner can come out as the larger coordinate, so
    // the two are sorted again.
    order_corners(selection_box);
    vehicle_editor_update_selection_voxels();
    return true;
}

bool c_game_state_vehicle_editor::vehicle_editor_selection_gizmo_button(const mm_platform& platform,
                                                                        const mm_platform_cursor& mouse,
                                                                        bool left, bool press)
{
    // The component is taken on release, ahead of the widgets, so they do not see that event.
    if (left && !press && vehicle_editor_take_component_into_selection())
        return true;
    const mm_vec2 cursor{mouse.x, mouse.y};
    const bool over_ui = is_pointer_over_ui(platform, mouse.x, mouse.y);
    const int32_t state = press ? 1 : 0;
    if (selection_tool == 1)
    {
        // The box cannot be resized while a clipboard is held, since its size is that of the
        // clipboard.
        if (clipboard_state != 0)
            return false;
        const mm_mat4_f64 frame =
            math_mat4_f64_mul(math_mat4_f64_mul(vehicle->transform, selection_transform), selection_gizmo_transform);
        // The widget changes selection_box directly, so ordering and voxel update must follow
        // before the box is used again.
        if (!box_widget.on_mouse_button(platform, camera, cursor, over_ui, state, frame, selection_box))
            return false;
        order_corners(selection_box);
        vehicle_editor_update_selection_voxels();
        return true;
    }
    c_editor_widget_move& widget = move_widgets[move_widget_selection];
    mm_mat4_f64& edited = vehicle_editor_selection_move_edited();
    if (!widget.on_mouse_button(platform, camera, cursor, over_ui, state, vehicle_editor_selection_move_frame(),
                                edited))
        return false;
    // For a held clipboard there is nothing to update here; the move handler rebuilds the
    // conflicts when it changes voxel.
    if (clipboard_state == 0)
        vehicle_editor_update_selection_voxels();
    return true;
}

bool c_game_state_vehicle_editor::vehicle_editor_selection_gizmo_move(const mm_platform& platform, const mm_vec2& cursor)
{
    // The same keys and hover that make a click take the component keep the gizmos still
    // meanwhile.
    if (hovered_component != nullptr && clipboard_state == 0 && (control_down != 0 || shift_down != 0))
        return false;
    if (selection_tool == 1)
    {
        if (clipboard_state != 0)
            return false;
        const mm_mat4_f64 frame =
            math_mat4_f64_mul(math_mat4_f64_mul(vehicle->transform, selection_transform), selection_gizmo_transform);
        box_widget.on_mouse_move(platform, cursor, camera, frame, selection_box, quarter_metre);
        // The widget is given the cursor even when nothing is dragged, but only a drag uses up the
        // event.
        if (!box_widget.dragging)
            return false;
        order_corners(selection_box);
        vehicle_editor_update_selection_voxels();
        return true;
    }
    c_editor_widget_move& widget = move_widgets[move_widget_selection];
    mm_mat4_f64& edited = vehicle_editor_selection_move_edited();
    // Read before the widget runs, because edited is a reference that the widget changes in place.
    const mm_vec3_s32 before{nearest_voxel(edited.m[12]), nearest_voxel(edited.m[13]), nearest_voxel(edited.m[14])};
    widget.on_mouse_move(platform, cursor, camera, vehicle_editor_selection_move_frame(), edited, quarter_metre);
    if (!widget.dragging)
        return false;
    const mm_vec3_s32 after{nearest_voxel(edited.m[12]), nearest_voxel(edited.m[13]), nearest_voxel(edited.m[14])};
    if (clipboard_state == 0)
        vehicle_editor_update_selection_voxels();
    else if (after.x != before.x || after.y != before.y || after.z != before.z)
        vehicle_editor_rebuild_paste_conflicts();
    return true;
}

mm_mat4_f64 c_game_state_vehicle_editor::vehicle_editor_selection_move_frame() const
{
    // The transform the gizmo does not edit carries it, the box's centre and the grid pivot
    // put it in the middle of the voxels.
    const mm_mat4_f64& carrier = clipboard_state != 0 ? selection_transform : clipboard_transform;
    mm_mat4_f64 centre;
    math_mat4_f64_translation(centre) = {(selection_box.min.x + selection_box.max.x) * 0.5,
                                         (selection_box.min.y + selection_box.max.y) * 0.5,
                                         (selection_box.min.z + selection_box.max.z) * 0.5};
    // The rightmost factor applies first: the gizmo's own shift, then the box centre, then the
    // carrier, and last the vehicle's place in the world.
    return math_mat4_f64_mul(
        math_mat4_f64_mul(math_mat4_f64_mul(vehicle->transform, carrier), centre), selection_gizmo_transform);
}
