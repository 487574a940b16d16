/*
 * Follows the pointer and spreads each move over what depends on it: hover, dragged entries,
 * camera, painting and gizmos. The position is stored first, then the interface may take the move,
 * and only what it leaves reaches the camera and the vehicle. Orbit and pan change the camera's
 * targets rather than the camera itself. Flags set in on_mouse_button, such as right_button_down,
 * left_button_down and is_painting, decide what a held button means here, while drag_distance goes
 * the other way and lets the release tell a click from a drag.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t button_left = 0;
constexpr uint32_t button_middle = 2;
constexpr float orbit_gain = 2.5f;
// A press on a chooser button or hotbar slot drags its entry out beyond this travel.
constexpr float ghost_drag_travel = 0.005f;
// Stands in for the distance to the focus when the free camera pans.
constexpr float free_camera_pan_distance = 10.0f;
constexpr double pan_gain = 0.65;
// The settings' "flags" bits that turn the mouse's axes round.
constexpr uint32_t flag_invert_x = 1;
constexpr uint32_t flag_invert_y = 2;

mm_vec3_f64 translation_of(const mm_mat4_f64& m)
{
    return {m.m[12], m.m[13], m.m[14]};
}
}

void c_game_state_vehicle_editor::on_mouse_move(mm_platform& platform, c_application_data& data, c_game_state_switch&,
                                                c_event_game_to_logic_queue&, const mm_platform_cursor& mouse,
                                                float dx, float dy, int32_t wheel_steps)
{
    // Kept in the sub-editor too: the workbench's pick starts from where the pointer is.
    mouse_x_previous = mouse_x;
    mouse_y_previous = mouse_y;
    mouse_x = mouse.x;
    mouse_y = mouse.y;
    if (mode == mode_microcontroller)
    {
        if (services != nullptr)
            services->on_mouse_move(platform, mouse, dx, dy, wheel_steps);
        return;
    }

    if (dev_panel.shown != 0)
        dev_panel.overlay.update_hover(platform, mouse.x, mouse.y, dx, dy);

    // The ghost of a dragged chooser entry trails the cursor; a press on a chooser button
    // or a hotbar slot that moves far enough becomes one (a hotbar slot gives its entry up).
    const bool left_held = mouse.held[button_left] != 0;
    if (ui_root != nullptr && ui_root->component_dragged != nullptr)
    {
        // The ghost's space has y pointing the other way and is scaled by the aspect along the
        // longer side. At an aspect of 2 the pointer at (0.5, 0.25) becomes (1.0, -0.25), and at
        // 0.5 it becomes (0.5, -0.5).
        const float r = platform.aspect > 0.0f ? platform.aspect : 1.0f;
        const float ghost_x = r > 1.0f ? mouse.x * r : mouse.x;
        const float ghost_y = r > 1.0f ? -mouse.y : -mouse.y / r;
        c_ui_component_dragged& ghost = *ui_root->component_dragged;
        if (ghost.active != 0)
        {
            ghost.target_x = ghost_x;
            ghost.target_y = ghost_y;
        }
        else if (left_held && drag_distance > ghost_drag_travel)
        {
            // drag_distance does not include this move yet, since it is added further down. The
            // ghost therefore starts on the first move after the one that passed the threshold.
            const component_chooser_entry* dragged = nullptr;
            if (ghost.drag_source == component_drag_source_chooser && ui_root->component_chooser != nullptr)
                dragged = ui_root->component_chooser->get_clicked_entry();
            else if (ghost.drag_source == component_drag_source_hotbar && ui_root->hotbar != nullptr &&
                     ui_root->hotbar->clicked_slot != nullptr)
            {
                c_ui_component_hotbar::hotbar_slot& slot = *ui_root->hotbar->clicked_slot;
                dragged = slot.entry;
                if (dragged != nullptr)
                {
                    // The slot gives its entry up in three places that have to agree: the pointer,
                    // what the slot shows and the stored name. dragged still holds the entry for
                    // the ghost.
                    slot.entry = nullptr;
                    slot.refresh(ui.ctx);
                    hotbar_slots[slot.slot_index] = mm_string();
                }
            }
            if (dragged != nullptr)
            {
                ghost.begin_drag(ui.ctx, ghost_x, ghost_y, dragged);
                ui.release_input();
            }
        }
    }

    // Sums the path, not the distance from the press: 0.01 to the right and 0.01 back count as
    // 0.02. It is added before the interface can return, because drags out of the panels depend on
    // it too.
    if (left_held)
        drag_distance += std::fabs(dx) + std::fabs(dy);

    if (ui.on_cursor_move(platform, mouse, dx, dy, wheel_steps))
        return;
    // In any other view the camera and the vehicle stay as they are, though the ghost and the
    // interface have had the move already.
    if (ui_root != nullptr && ui_root->view != c_ui_vehicle_editor_interface::view_editing)
        return;

    // Orbit with the right button, or with Shift and the left when no workbench press runs.
    const bool free_camera = *camera_mode == 1;
    // left_button_down tells the two meanings of Shift apart: a press begun with Shift leaves it
    // at 0, while Shift pressed during a running drag does not turn that drag into an orbit.
    if (right_button_down != 0 || (left_held && shift_down != 0 && left_button_down == 0))
    {
        const c_persistent_data& settings = data.persistent;
        // The sensitivity setting counts only for the free camera, with an offset that keeps it
        // turning at zero: a setting of 0 gives 1.6 and 0.5 gives 5.6. Otherwise the gain is fixed
        // at 2.5. The mouse aspect below scales yaw alone.
        const float s = free_camera ? (settings.mouse_sensitivity + 0.2f) * 8.0f : orbit_gain;
        const float a = settings.mouse_aspect != 0.0f ? settings.mouse_aspect : 1.0f;
        const float x = (settings.flags & flag_invert_x) != 0 ? -dx : dx;
        const float y = (settings.flags & flag_invert_y) != 0 ? -dy : dy;
        camera_yaw_target += s * x * a;
        camera_pitch_target += s * y;
    }

    // Pan with the middle button, or with Alt and the left.
    if (mouse.held[button_middle] != 0 || (left_held && alt_down != 0))
    {
        const mm_vec3_f64 position = translation_of(camera.transform);
        const double d = free_camera ? double(free_camera_pan_distance)
                                     : std::sqrt((position.x - camera_focus.x) * (position.x - camera_focus.x) +
                                                 (position.y - camera_focus.y) * (position.y - camera_focus.y) +
                                                 (position.z - camera_focus.z) * (position.z - camera_focus.z));
        // The focus moves against the pointer and in proportion to the distance, which counts as
        // at least 1 so that panning does not stall close up. A dx of 0.1 at distance 10 gives
        // -0.1 * 10 * 0.65 = -0.65 along right, and at distance 0.2 still -0.065.
        const double along_right = -double(dx) * std::max(1.0, d) * pan_gain;
        const double along_up = double(dy) * std::max(1.0, d) * pan_gain;
        camera_focus_target.x += along_right * camera.right.x + along_up * camera.up.x;
        camera_focus_target.y += along_right * camera.right.y + along_up * camera.up.y;
        camera_focus_target.z += along_right * camera.right.z + along_up * camera.up.z;
    }

    if (wheel_steps != 0 && !is_pointer_over_ui(platform, mouse.x, mouse.y))
        zoom_camera(float(wheel_steps));

    // A stroke paints where the pointer passes, however few frames it spans.
    if (mode == mode_paint && is_painting != 0)
        paint_at_pointer(platform);

    const mm_vec2 cursor{mouse.x, mouse.y};
    // The planes' gizmos, held inside the bench.
    if (mode == mode_build || mode == mode_erase || mode == mode_paint)
    {
        if (section_widget_shown != 0 && section_plane_axis != 0)
        {
            c_editor_widget_move& widget = move_widgets[move_widget_section];
            widget.on_mouse_move(platform, cursor, camera, vehicle->transform, section_plane_transform, 0.0);
            // The widget gets the move whether it is dragged or not, but only a drag keeps the
            // move from the code below.
            if (widget.dragging)
            {
                const float size[3] = {workbench_size.x, workbench_size.y, workbench_size.z};
                int32_t* voxel[3] = {&section_plane_voxel.x, &section_plane_voxel.y, &section_plane_voxel.z};
                for (int axis = 0; axis < 3; ++axis)
                {
                    // Half the room along this axis, with three voxels left off the size and 0.25
                    // units to a voxel: a size of 43 gives 40 * 0.5 * 0.25 = 5. At a size of 3 or
                    // less the room is 0, and the plane is pinned to c, the workbench's origin
                    // relative to the vehicle's.
                    const double h = std::max(0.0, (double(size[axis]) - 3.0) * 0.5 * 0.25);
                    const double c = workbench_origin.m[12 + axis] - vehicle->transform.m[12 + axis];
                    double& p = section_plane_transform.m[12 + axis];
                    // Clamped before the voxel is derived, so both stay inside. The floor of p * 4
                    // + 0.5 rounds to the nearest voxel on either side of zero: 1.3 gives 5 and
                    // -0.3 gives -1, where a plain cast would give 0. The transform keeps the
                    // unrounded position.
                    p = std::min(std::max(p, c - h), c + h);
                    *voxel[axis] = int32_t(std::floor(p * 4.0 + 0.5));
                }
                return;
            }
        }
        if (symmetry_widget_shown != 0 && symmetry_plane_active != 0)
        {
            c_editor_widget_move& widget = move_widgets[move_widget_symmetry];
            mm_mat4_f64 plane;
            plane.m[12] = symmetry_position.x;
            plane.m[13] = symmetry_position.y;
            plane.m[14] = symmetry_position.z;
            widget.on_mouse_move(platform, cursor, camera, vehicle->transform, plane, 0.0);
            if (widget.dragging)
            {
                // The widget moved a matrix built for this call alone, so its position has to be
                // copied back before the clamp can work on it.
                symmetry_position = {float(plane.m[12]), float(plane.m[13]), float(plane.m[14])};
                clamp_symmetry_to_workbench();
                return;
            }
        }
    }

    if (mode == mode_selection && vehicle_editor_selection_gizmo_move(platform, cursor))
        return;

    // The vehicle follows its gizmo, held inside the bench.
    if (mode == mode_move)
    {
        c_editor_widget_move& widget = move_widgets[move_widget_vehicle];
        vehicle->refresh_body_bounds();
        mm_aabb_f64 bounds{};
        vehicle->get_bounds(bounds);
        const mm_vec3_f64 middle{(bounds.min.x + bounds.max.x) * 0.5, (bounds.min.y + bounds.max.y) * 0.5,
                                 (bounds.min.z + bounds.max.z) * 0.5};
        const mm_vec3_f64 centre = math_mat4_f64_transform_point(vehicle->transform, middle);
        mm_mat4_f64 frame;
        frame.m[12] = centre.x;
        frame.m[13] = centre.y;
        frame.m[14] = centre.z;
        widget.on_mouse_move(platform, cursor, camera, mm_mat4_f64{}, frame, 0.0);
        if (widget.dragging)
        {
            // The frame marks the centre of the bounds, but the transform holds the vehicle's
            // origin, so the rotated middle is taken off. Without rotation, a middle of (1, 0, 0)
            // and a frame dragged to (5, 0, 0) put the origin at x = 4; with the vehicle turned
            // half round about y they put it at x = 6.
            const mm_vec3_f64 turned = math_mat4_f64_rotate_vec3(vehicle->transform, middle);
            vehicle->transform.m[12] = frame.m[12] - turned.x;
            vehicle->transform.m[13] = frame.m[13] - turned.y;
            vehicle->transform.m[14] = frame.m[14] - turned.z;
            // The clamp comes before the offset is read, so the editor and the vehicle are given
            // the offset that goes with the final position. The vehicle's copy is narrowed to
            // float.
            clamp_vehicle_to_workbench();
            vehicle_centre_offset = translation_of(vehicle_offset);
            vehicle->editor_placement_offset = {float(vehicle_centre_offset.x), float(vehicle_centre_offset.y),
                                                float(vehicle_centre_offset.z)};
        }
    }
}
