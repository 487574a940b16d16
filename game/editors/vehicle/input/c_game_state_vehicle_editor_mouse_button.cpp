/*
 * Routes a mouse button through a chain of receivers and turns what remains into edits of the
 * vehicle. The microcontroller sub-editor takes everything in its mode; otherwise the developer
 * panel, the interface and the gizmos are asked in that order, and the first to take the click
 * ends the handling. A left press on the vehicle opens a drag and fills the lists, and the release
 * commits a click or a drag, depending on the travel summed up in on_mouse_move. A paint stroke's
 * snapshots become one history step on release. Logic mode uses press and release as the two ends
 * of a link.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_platform_input.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/input/primary_part.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/logic/microprocessor_definition.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/states/drain_ui_command_queue.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

namespace
{
constexpr uint32_t button_left = 0;
constexpr uint32_t button_right = 1;
constexpr uint32_t paint_tool_brush = 0;
constexpr uint32_t paint_tool_add = 3;

}

void c_game_state_vehicle_editor::play_refusal_sound()
{
    constexpr uint32_t sound_refused = 3;
    scene->audio.play_sound(sound_refused, false, 1.0f, ui_sound_volume);
}

// State that follows the physical button, such as the ghost, right_button_down and drag_distance,
// is updated before the developer panel or the interface can take the event. A release swallowed
// by a panel would otherwise leave the camera orbiting or the ghost hanging on the cursor.
void c_game_state_vehicle_editor::on_mouse_button(mm_platform& platform, c_application_data& data,
                                                  c_game_state_switch& game_state_switch,
                                                  c_event_game_to_logic_queue& game_to_logic,
                                                  const mm_platform_cursor& mouse, uint32_t button, uint32_t pressed)
{
    if (mode == mode_microcontroller)
    {
        if (services != nullptr)
            services->on_mouse_button(platform, mouse, button, pressed);
        return;
    }

    // A frame's clicks and moves come in order, each where it happened: the pick below
    // starts from this one.
    mouse_x = mouse.x;
    mouse_y = mouse.y;
    const bool press = pressed == 1;
    const bool left = button == button_left;
    if (left && !press)
    {
        left_press_active = 0;
        if (ui_root != nullptr && ui_root->component_dragged != nullptr)
        {
            // An active ghost is offered to the hotbar. The reset happens even when the ghost
            // never became active, since a drag_source left behind could start a ghost on a later
            // press.
            c_ui_component_dragged& ghost = *ui_root->component_dragged;
            if (ghost.active != 0 && ui_root->hotbar != nullptr)
                ui_root->hotbar->drop_entry(platform, ui.ctx, hotbar_slots, ghost.entry, mouse_x, mouse_y);
            ghost.active = 0;
            ghost.dragging = 0;
            ghost.entry = nullptr;
            ghost.drag_source = component_drag_source_none;
        }
    }
    // Travel is counted anew from each left press; the release compares the sum with click_travel.
    if (left && press)
        drag_distance = 0.0f;
    if (button == button_right)
        right_button_down = press ? 1 : 0;

    if (dev_panel.shown != 0 && dev_panel.overlay.on_mouse_button(button, pressed))
        return;
    if (ui.on_mouse_button(platform, mouse, button, pressed))
        return;
    // What the panels' clicks of this frame asked for (symmetry off, another part) holds
    // before this click acts on the vehicle: at a low frame rate both come before the next
    // update. A command that leaves the workbench leaves the click with it.
    const int32_t requested = game_state_switch.requested;
    drain_ui_command_queue(*this, platform, data, game_state_switch, game_to_logic, ui.commands);
    // The mode is read again because a drained command may have opened the sub-editor, and the
    // code below works on the vehicle.
    if (game_state_switch.requested != requested || mode == mode_microcontroller)
        return;

    // The gizmos.
    const mm_vec2 cursor{mouse.x, mouse.y};
    const bool over_ui = is_pointer_over_ui(platform, mouse.x, mouse.y);
    const int32_t state = press ? 1 : 0;
    if (mode == mode_move)
    {
        // The gizmo sits at the centre of the vehicle's bounds, carried from vehicle space to
        // world space. on_mouse_move builds the same frame, and the two have to stay alike, or the
        // handle would be grabbed in one place and dragged from another.
        mm_mat4_f64 frame;
        vehicle->refresh_body_bounds();
        mm_aabb_f64 bounds{};
        vehicle->get_bounds(bounds);
        const mm_vec3_f64 centre = math_mat4_f64_transform_point(
            vehicle->transform, {(bounds.min.x + bounds.max.x) * 0.5, (bounds.min.y + bounds.max.y) * 0.5,
                                 (bounds.min.z + bounds.max.z) * 0.5});
        frame.m[12] = centre.x;
        frame.m[13] = centre.y;
        frame.m[14] = centre.z;
        if (move_widgets[move_widget_vehicle].on_mouse_button(platform, camera, cursor, over_ui, state, mm_mat4_f64{},
                                                              frame))
            return;
    }
    if (mode == mode_build || mode == mode_erase || mode == mode_paint)
    {
        // The section plane's gizmo is asked first, so it wins where both planes' gizmos lie under
        // the pointer. Both frames are relative to the vehicle's transform.
        if (section_widget_shown != 0 && section_plane_axis != 0 &&
            move_widgets[move_widget_section].on_mouse_button(platform, camera, cursor, over_ui, state,
                                                              vehicle->transform, section_plane_transform))
            return;
        if (symmetry_widget_shown != 0 && symmetry_plane_active != 0)
        {
            mm_mat4_f64 plane;
            plane.m[12] = symmetry_position.x;
            plane.m[13] = symmetry_position.y;
            plane.m[14] = symmetry_position.z;
            if (move_widgets[move_widget_symmetry].on_mouse_button(platform, camera, cursor, over_ui, state,
                                                                   vehicle->transform, plane))
                return;
        }
    }

    if (mode == mode_selection && vehicle_editor_selection_gizmo_button(platform, mouse, left, press))
        return;

    // The cursor target is the frame update's, made where the pointer was then: a click
    // acts on what lies under the pointer now (at a low frame rate the pointer moved since,
    // or the click before this one, in the same frame, changed the vehicle).
    if (left && (press || mode == mode_logic) &&
        (cursor_target_current == 0 || cursor_target_pointer.x != mouse_x || cursor_target_pointer.y != mouse_y))
        refresh_cursor_target(platform);

    bool chord_release = false;
    if (left && press)
    {
        // left_button_down stands for a press that works on the vehicle and is taken back below
        // for camera chords and the eyedrop. left_press_active stays set for those too, until the
        // left button comes up.
        left_button_down = 1;
        left_press_active = 1;
        if (control_down != 0 && (mode == mode_build || mode == mode_paint))
        {
            // The eyedrop: the block, its design and colour in build mode, the colour alone
            // in paint mode.
            const bool build = mode == mode_build;
            c_scene_vehicle_component_base* picked = nullptr;
            mm_color8 color = paint_color;
            if (pick_surface(platform, mouse, picked, color, build))
            {
                picked = primary_part(picked);
                if (build && picked != nullptr && picked->definition != nullptr)
                {
                    vehicle_editor_choose_definition(picked->definition);
                    if (auto* chip = dynamic_cast<c_scene_vehicle_component_microprocessor*>(picked))
                    {
                        // The picked chip's design is copied into the editor's own definition,
                        // whose block shape and mirror flags are then brought in line with the
                        // picked block.
                        mm_document scratch(mm_document_binary, 1);
                        microcontroller_definition->copy_from(chip->design, scratch);
                        microcontroller_definition->build_block_shape();
                        microcontroller_definition->set_mirror_flags(picked->definition->mirror_flags);
                    }
                }
                vehicle_editor_set_paint_color(color, false, true);
            }
            // The eyedrop is complete on the press, so the flag goes down again and no drag box
            // opens.
            left_button_down = 0;
        }
        else if (shift_down != 0 || alt_down != 0)
            left_button_down = 0;
        else if (is_hovering_vehicle != 0 && cursor_body_index < vehicle->bodies.size())
        {
            c_scene_vehicle_body* body = vehicle->bodies.get(cursor_body_index);
            // Both boxes start with equal ends, so a press without movement covers a single voxel.
            // One box holds the voxel that was hit, the other the voxel in front of it.
            drag_hit_start = drag_hit_end = {cursor_voxel, body};
            drag_place_start = drag_place_end = {cursor_front_voxel, body};
            if (mode == mode_build && selected_definition != nullptr)
            {
                placement_list.clear();
                vehicle_editor_fill_placement_box(*selected_definition, microcontroller_definition.get(), 0, 0, 0);
            }
            else if (mode == mode_erase)
            {
                // Filled on the press already, because a click's release commits only a list that
                // is not empty and may come before the next frame update.
                erase_list.clear();
                vehicle_editor_collect_erase_box();
            }
            else if (mode == mode_paint)
            {
                // A click paints too, even when its release comes before the next frame.
                is_painting = 1;
                paint_at_pointer(platform);
            }
        }
    }
    // A press made with a camera chord left the button up: its release commits nothing.
    else if (left && !press)
    {
        // Control held at the release blocks the commit. Shift or Alt block it only while
        // left_button_down is 0, so pressing one of them in the middle of a normal drag does not
        // lose the drag.
        chord_release = control_down == 0 && ((alt_down == 0 && shift_down == 0) || left_button_down != 0);
        if (chord_release)
        {
            // This runs in every mode; without snapshots from a stroke the call records nothing.
            is_painting = 0;
            commit_paint_stroke();
            // Travel below click_travel is a click and needs the vehicle under the pointer.
            // Anything longer is a drag and commits even when it ends off the vehicle.
            const bool click = drag_distance < click_travel;
            if (click && is_hovering_vehicle != 0)
            {
                if (mode == mode_erase && !erase_list.empty())
                    commit_erase(false);
                else if (mode == mode_build && selected_definition != nullptr)
                    commit_build_click();
            }
            else if (!click && mode == mode_build && selected_definition != nullptr)
                commit_build_drag();
            else if (!click && mode == mode_erase)
                commit_erase(true);

            if (mode == mode_select)
                select_pick(platform, mouse);
            // Finishing a left click in any other mode forgets the first body, so a half-done
            // merge is not picked up again later.
            if (mode == mode_merge)
                merge_pick(platform, mouse);
            else
                merge_first_body = nullptr;
            // The lists are emptied only after the commits, which still test or use them.
            placement_list.clear();
            erase_list.clear();
        }
        left_button_down = 0;
        is_painting = 0;
        // What the release made or took away is not under the target yet.
        cursor_target_current = 0;
    }

    // Comes last and sees both press and release. The hovered node is still the one from the
    // refresh above, although a release has just marked the target as outdated.
    if (left && mode == mode_logic)
        on_logic_button(pressed);
}

// Updates the preview first and then stamps it with the pointer's position. on_mouse_button
// compares that stamp and calls this only when the pointer has moved or the target was marked
// outdated. Releases outside logic mode do without it, since they commit what the press and the
// moves gathered.
void c_game_state_vehicle_editor::refresh_cursor_target(mm_platform& platform)
{
    update_placement_preview(platform);
    cursor_target_pointer = {mouse_x, mouse_y};
    cursor_target_current = 1;
}

// A press picks the link's start, and a release ends the link at the node hovered then. With
// Control held an existing start is kept, so the release links from it instead of from the node
// just pressed.
void c_game_state_vehicle_editor::on_logic_button(uint32_t pressed)
{
    if (pressed == 1)
    {
        if (control_down != 0 && link_start_node != nullptr)
            return;
        // A press beside every node keeps the earlier start.
        if (hovered_logic_node == nullptr)
            return;
        // The node pointer alone does not decide: the same pointer at another voxel or in another
        // body counts as a new start. Only a new start restarts the highlight's pulse.
        const bool same_start = hovered_logic_node == link_start_node && hovered_logic_voxel.body == link_start_voxel.body &&
                                math_vec3_s32_equal(hovered_logic_voxel.voxel_position, link_start_voxel.voxel_position);
        if (!same_start)
            highlight_pulse = 0.0f;
        link_start_node = hovered_logic_node;
        link_start_voxel = hovered_logic_voxel;
        return;
    }
    // The start itself is not excluded here, so press and release on one node also reach
    // link_to_port.
    if (hovered_logic_node != nullptr && link_start_node != nullptr)
        link_to_port(hovered_logic_node, hovered_logic_voxel);
}

void c_game_state_vehicle_editor::commit_paint_stroke()
{
    using snapshot = c_scene_object_construction_info_vehicle_component;
    // Keeps the first snapshot of each component (same voxel, same body).
    const auto deduplicate = [](mm_queue_owned<snapshot>& list) {
        // j runs from the end down to i + 1, so remove_at shifts only entries already compared:
        // with four entries and i at 0 it visits 3, 2 and 1. Going upwards, a removal would make
        // the loop skip the entry that moves into the gap. An empty list skips both loops.
        for (uint32_t i = 0; i < list.size(); ++i)
            for (uint32_t j = list.size(); j-- > i + 1;)
            {
                const snapshot& a = *list.get(i);
                const snapshot& b = *list.get(j);
                if (a.address.body == b.address.body &&
                    math_vec3_s32_equal(a.address.voxel_position, b.address.voxel_position))
                    list.remove_at(j);
            }
    };
    // Without a paint mode to read, the stroke counts as the brush's.
    const uint32_t tool = paint_mode != nullptr ? *paint_mode : paint_tool_brush;
    // Only the strokes of the brush and the additive brush are steps; the after-states of
    // anything else are not appended, since they would become the twin of an older step.
    if (!history_before.empty() && (tool == paint_tool_brush || tool == paint_tool_add))
    {
        deduplicate(history_before);
        // The push opens the step with the states before the stroke and the append adds the states
        // after it to that step, so the two calls cannot be swapped.
        history.push_component_states(history_before, this);
        deduplicate(history_after);
        history.append_component_states(history_after, this);
    }
    // Cleared for every tool, or snapshots that were not recorded would end up in the next
    // stroke's step.
    history_before.clear();
    history_after.clear();
}
