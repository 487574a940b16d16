/*
 * Runs one frame of the vehicle editor, from the state of the buttons to the voxel under the
 * cursor. Control goes through update in a fixed order: interface and queued commands first, then
 * camera, pick, paint or port alignment, autosave and the workshop upload. Two early exits cut
 * that short, one while the microcontroller sub-editor has the screen and one while a switch to
 * another game state is pending. The labels over the placed pieces are laid out before the
 * interface runs, from the placement list, the two ends of the drag and the camera.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/math/mm_mat4.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels_ui.h"
#include "game/editors/vehicle/preview/vehicle_editor_torque_joins.h"
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_measurements.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_drag_label.h"
#include "game/logic/microprocessor_library.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/states/drain_ui_command_queue.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <cstdlib>

namespace
{
constexpr uint32_t profiler_section_editor = 0;
constexpr double voxel_metres = 0.25;
constexpr float highlight_pulse_step = 0.15f;
// The drag label shows only over a drag that places more pieces than this.
constexpr uint32_t drag_label_least_placements = 5;

// The marker over each component and its bubble leave the UI; the component forgets them.
void remove_warning_markers(mm_ui_context& ctx, c_scene_vehicle_group& vehicle)
{
    for (c_scene_vehicle_body* body : vehicle.bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            // An icon without a parent is not in the UI tree, so there is nothing to take it out
            // of.
            if (component->warning_icon != nullptr && component->warning_icon->parent != nullptr)
                component->warning_icon->parent->remove_child(ctx, component->warning_icon);
            // Reset after the removal, which still needs the icon. A repeated call finds null and
            // does nothing, so the microcontroller mode can run this on every frame.
            component->warning_icon = nullptr;
            component->error_tooltip = nullptr;
            component->error_text = nullptr;
        }
}
} // namespace

void c_game_state_vehicle_editor::update(mm_platform& platform, c_application_data& data,
                                         c_game_state_switch& game_state_switch,
                                         c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game_queue&)
{
    // These three come before the mode check, so buttons, help and totals stay current in the
    // sub-editor too.
    refresh_ui_state();
    update_help_popups(ui.ctx);
    update_totals_tooltip(ui.ctx);

    // The sub-editor has the screen; nothing of the workbench runs.
    if (mode == mode_microcontroller)
    {
        if (services != nullptr)
            services->update(platform, data);
        // The early return skips the drain further down, so the interface's commands have to be
        // handled here or they would stay queued.
        drain_ui_command_queue(*this, platform, data, game_state_switch, game_to_logic, ui.commands);
        remove_warning_markers(ui.ctx, *vehicle);
        // Even if a drained command changes the mode, the frame ends here and the workbench
        // resumes on the next one.
        return;
    }

    // The open timelapse panel and the commands its buttons queued.
    if (dev_panel.shown != 0)
    {
        dev_panel.overlay.update();
        // The panel has a queue of its own, apart from ui.commands, handled by the same command
        // code.
        drain_ui_command_queue(*this, platform, data, game_state_switch, game_to_logic, dev_panel.overlay.events);
    }

    ++animation_frame;
    highlight_pulse += highlight_pulse_step;
    update_placement_labels(platform);

    // The UI and its commands; a design read again refreshes its buttons once.
    profiler_section_begin(platform.profiler, profiler_section_editor);
    ui.update(platform);
    // Property edits are committed between the UI update that makes them and the drain, so queued
    // commands run after the new values are in place.
    properties_builder.commit_all(platform, ui.ctx, ui.ctx.audio_player);
    drain_ui_command_queue(*this, platform, data, game_state_switch, game_to_logic, ui.commands);
    microprocessor_library& library = scene->microprocessor_library;
    if (ui_root != nullptr)
    {
        if (ui_root->component_chooser != nullptr)
            ui_root->component_chooser->refresh_changed_microcontrollers(ui.ctx);
        if (ui_root->hotbar != nullptr)
            ui_root->hotbar->refresh_changed_microcontrollers(ui.ctx);
    }
    // The flags are cleared after both the chooser and the hotbar have looked at them. Clearing
    // them between the two would leave the hotbar with old buttons.
    for (microprocessor_library_entry* entry : library.local_entries)
        entry->changed = false;
    for (microprocessor_library_entry* entry : library.workshop_entries)
        entry->changed = false;

    placement.step();

    // A switch away is pending: the UI ran, the workbench waits.
    if (game_state_switch.requested != game_state_index_vehicle_editor)
    {
        // The section was opened above, so this exit has to close it just as the normal path does.
        profiler_section_end(platform.profiler);
        return;
    }

    // A platform without a usable aspect ratio, zero or below, is treated as square.
    update_camera(platform, platform.aspect > 0.0f ? platform.aspect : 1.0f);
    profiler_section_end(platform.profiler);

    // The pick; a new hovered voxel marks the hover changed until the preview follows.
    mm_ray ray;
    float length = 0.0f;
    mm_queue<vehicle_raycast_hit> hits;
    // Kept before the flag is overwritten, because the comparison below needs last frame's answer.
    const uint8_t was_hovering = is_hovering_vehicle;
    const bool has_ray = vehicle_editor_pick_ray(platform, ray, length);
    const bool has_hit = has_ray && vehicle_editor_pick_hits(ray, length, hits);
    is_hovering_vehicle = has_hit ? 1 : 0;
    // Once the change is marked there is no need to compare again. Moving off the vehicle does not
    // set the mark here, since the test needs a hit.
    if (has_hit && hover_changed == 0)
    {
        const vehicle_raycast_hit& nearest = hits.get(0);
        // The empty side of the face that was hit. For voxel (2, 0, 5) and normal (0, 1, 0) it is
        // (2, 1, 5), so sliding from the top to a side face of one voxel still counts as a change.
        const mm_vec3_s32 front{nearest.voxel.x + nearest.normal.x, nearest.voxel.y + nearest.normal.y,
                                nearest.voxel.z + nearest.normal.z};
        if (was_hovering == 0 || !math_vec3_s32_equal(nearest.voxel, cursor_voxel) ||
            !math_vec3_s32_equal(front, cursor_front_voxel))
            hover_changed = 1;
    }

    if (has_hit)
    {
        // With no piece chosen, or outside build mode, a hit can only advance a paint stroke. In
        // build mode a transmission piece turns to the port it points at, but not during a drag,
        // which would otherwise change orientation halfway.
        if (selected_definition == nullptr || mode != mode_build)
        {
            if (mode == mode_paint && is_painting != 0)
                vehicle_editor_paint_stroke_step(ray, length);
        }
        else if (selected_definition->type == vehicle_component_type_transmission &&
                 is_dragging == 0)
            vehicle_editor_align_to_port(hits.get(0));
    }

    // In the paint and build modes.
    vehicle_editor_update_paint_sliders();

    // Not while a left-button gesture or the timelapse's "Rotate" runs.
    ++autosave_frames;
    // The counter keeps rising during a gesture, so an autosave that was held back runs on the
    // first free frame. It returns to zero only after a save.
    if (autosave_frames > autosave_interval && left_button_down == 0 && left_press_active == 0 &&
        !dev_panel.is_rotating())
    {
        autosave(platform, data);
        autosave_frames = 0;
    }

    // Leaving the sub-editor asked for the designs to be read again.
    if (reload_microcontroller_library != 0)
    {
        // Cleared first, so one request gives one reload. The library is read before the chooser,
        // which builds its microcontroller buttons from the entries.
        reload_microcontroller_library = 0;
        if (services != nullptr)
            services->refresh_node_chooser();
        library.refresh();
        if (ui_root != nullptr && ui_root->component_chooser != nullptr)
            ui_root->component_chooser->add_microcontrollers(ui.ctx, library);
    }

    refresh_cursor_target(platform);
    // The warnings drawn next show whether each shaft and axle meets its drive train.
    vehicle_editor_refresh_torque_joins(*vehicle);

    // Polls the pending request and returns at once in other modes. A finished one can change the
    // mode, which is why it comes after the work of this frame.
    update_workshop_upload(platform.file_system);
}

void c_game_state_vehicle_editor::update_placement_labels(mm_platform& platform)
{
    const uint32_t placements = placement_list.size();
    const float aspect = platform.aspect > 0.0f ? platform.aspect : 1.0f;

    // The size of the box being dragged out.
    const mm_vec3_s32& start = drag_place_start.voxel_position;
    const mm_vec3_s32& end = drag_place_end.voxel_position;
    const mm_vec3_s32 d{end.x - start.x, end.y - start.y, end.z - start.z};
    const bool box_mode = (mode == mode_build && placements != 0) || mode == mode_erase;
    // Needs the setting on, the left button down and a drag that has left its first voxel.
    show_measurements_now = show_measurements != nullptr && *show_measurements && box_mode &&
                                    (d.x != 0 || d.y != 0 || d.z != 0) && left_button_down != 0
                                ? 1
                                : 0;
    if (ui_root != nullptr && ui_root->measurements != nullptr)
    {
        // Both end voxels belong to the box, hence the added one: a drag from x = 2 to x = 5
        // measures 4, and an axis without movement measures 1.
        ui_root->measurements->set_size(ui.ctx, std::abs(d.x) + 1, std::abs(d.y) + 1, std::abs(d.z) + 1);
        ui_root->measurements->set_shown(show_measurements_now != 0, false);
    }

    // The rotation keys beside a single piece, on the faces away from the camera.
    show_rotation_labels_now =
        show_rotation_ui != nullptr && *show_rotation_ui && placements == 1 && mode == mode_build ? 1 : 0;
    if (rotation_labels_ui != nullptr)
        rotation_labels_ui->set_visible(show_rotation_labels_now != 0);
    if (show_rotation_labels_now != 0)
    {
        const vehicle_editor_placement_entry& entry = placement_list.get(0);
        const vehicle_voxel_address& place = entry.address;
        // A placement with no body yet has no voxel grid to measure in, so the vehicle's own
        // origin stands in.
        const mm_vec3_f64 anchor = place.body != nullptr
                                       ? vehicle_voxel_world_position(*vehicle, *place.body, place.voxel_position)
                                       : math_mat4_f64_translation(vehicle->transform);
        rotation_labels.anchor = anchor;
        mm_vec3_s32 low{}, high{};
        if (entry.definition != nullptr)
        {
            const mm_vec3_s32 a = math_mat3_s32_mul_vec3_s32(placement.target, entry.definition->voxel_min);
            const mm_vec3_s32 b = math_mat3_s32_mul_vec3_s32(placement.target, entry.definition->voxel_max);
            // Turning the piece can swap its corners, so each axis is sorted again. A half turn
            // takes x bounds of -1 and 2 to 1 and -2, which gives low -2 and high 1.
            low = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
            high = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        }
        auto offset = [](float forward, int32_t lowest, int32_t highest) {
            // Voxels to metres, plus half a voxel to reach the outer face. With forward at -0.4
            // and a highest voxel of 2, the result is 2 * 0.25 + 0.125 = 0.625. It is a distance
            // without sign.
            return float(std::abs(forward <= 0.0f ? highest : lowest)) * float(voxel_metres) + 0.125f;
        };
        rotation_label_offsets = {offset(camera.forward.x, low.x, high.x), offset(camera.forward.y, low.y, high.y),
                                  offset(camera.forward.z, low.z, high.z)};
        if (rotation_labels_ui != nullptr)
            rotation_labels_ui->update_positions(platform, ui.ctx, camera, anchor);
    }

    // The drag label over a long drag, once it has kept still for a moment.
    if (drag_label == nullptr)
        return;
    // Four placements hide the label, five let it go on. The still count and last position keep
    // their values while it is hidden this way.
    if (placements < drag_label_least_placements)
    {
        drag_label->set_visible(false);
        return;
    }
    const vehicle_voxel_address& first = placement_list.get(0).address;
    const vehicle_voxel_address& last = placement_list.get(placements - 1).address;
    // Integer division rounds toward zero, as the midpoint must.
    const mm_vec3_s32 middle{(first.voxel_position.x + last.voxel_position.x) / 2,
                             (first.voxel_position.y + last.voxel_position.y) / 2,
                             (first.voxel_position.z + last.voxel_position.z) / 2};
    const mm_vec3_f64 at = first.body != nullptr ? vehicle_voxel_world_position(*vehicle, *first.body, middle)
                                                 : math_mat4_f64_translation(vehicle->transform);
    drag_label->set_world_position(camera, aspect, at.x, at.y, at.z);
    // Compares the label's own x and y after projection, so a camera move restarts the count just
    // as a longer drag does.
    if (drag_label->x != drag_label_last_position.x || drag_label->y != drag_label_last_position.y)
    {
        drag_label_still_frames = 0;
        drag_label_last_position = {drag_label->x, drag_label->y};
    }
    else
        ++drag_label_still_frames;
    // Visible from the show frame up to, but not including, the hide frame. Holding the label
    // skips the wait at the start, but neither the hide limit nor the shift key.
    show_drag_label = shift_down == 0 && drag_label_still_frames < drag_label_hide_frames &&
                              (drag_label_still_frames >= drag_label_show_frames || drag_label->held != 0)
                          ? 1
                          : 0;
    drag_label->set_visible(show_drag_label != 0);
}

void c_game_state_vehicle_editor::update_after_logic(mm_platform&, c_application_data&, c_game_state_switch&)
{
    // Uses the up and right axes left by this frame's camera update.
    scene->ambient_particles.build_frame(*resource_manager, camera.up, camera.right);
}
