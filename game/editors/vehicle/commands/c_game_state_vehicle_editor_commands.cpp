/*
 * Carries out the editor's UI commands, each given as a number, and answers with a sound. In
 * microcontroller mode the editor services may take a command first; otherwise one switch changes
 * editor state, opens a view or starts a longer flow, and the sound is played at the end. Longer
 * tasks are spread over several commands, which pass their state on through members such as
 * load_into_clipboard, upload.is_new and edited_microcontroller. Widgets are tested for null
 * before use, so state can change without a screen.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/commands/e_vehicle_editor_ui_command.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_text.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/editors/vehicle/ui/toolshelves/camera_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_chooser_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

namespace
{
constexpr uint32_t sound_click = 1;
constexpr uint32_t sound_arrow = 2;
constexpr uint32_t sound_refused = 3;
// Text ids for the title of the save view, which serves both whole vehicles and selections.
constexpr uint32_t text_save_vehicle = 413;
constexpr uint32_t text_save_selection = 412;

// The button copies the shelf's state after the change instead of flipping its own, so the two
// cannot drift apart. Callers whose button shows something other than an open shelf pass null and
// set it themselves.
void toggle_shelf(c_ui_vehicle_editor_slideout_toolshelf* shelf, c_ui_element_point_button_toggle* button)
{
    if (shelf == nullptr)
        return;
    shelf->set_shown(!shelf->shown, false);
    if (button != nullptr)
        button->set_toggled(shelf->shown);
}

// Flips a preference held elsewhere and makes the checkbox match it. Without a preference the
// checkbox is left as it is.
void flip(bool* preference, c_ui_element_point_button_toggle* checkbox)
{
    if (preference == nullptr)
        return;
    *preference = !*preference;
    if (checkbox != nullptr)
        checkbox->set_toggled(*preference);
}

bool is_microcontroller(c_scene_vehicle_component_base* component)
{
    // The cast of a null pointer gives null, so having no selected component simply answers false.
    return dynamic_cast<c_scene_vehicle_component_microprocessor*>(component) != nullptr;
}
} // namespace

// Entry point for queued UI commands; the sound id that comes back is dropped and the event queue
// is not used.
void c_game_state_vehicle_editor::handle_ui_command(mm_platform& platform, c_application_data& data,
                                                    c_game_state_switch& game_state_switch,
                                                    c_event_game_to_logic_queue&, uint32_t command)
{
    vehicle_editor_handle_ui_command(platform, data, game_state_switch, command);
}

// Plays the sound for a command that was not refused and returns its id, or 0 for the silent ones.
// Commands not listed here get the click, among them ui_command_toggle_chooser_build, although
// ui_command_toggle_chooser is silent.
uint32_t c_game_state_vehicle_editor::vehicle_editor_play_command_sound(uint32_t command)
{
    switch (command)
    {
    case 0:
    case ui_command_choose_component:
    case ui_command_assign_to_hotbar:
    case ui_command_hotbar_slot_pressed:
    case ui_command_toggle_chooser:
        return 0;
    case 64:
    case 65:
        scene->audio.play_sound(sound_arrow, false, 1.0f, ui_sound_volume);
        return sound_arrow;
    default:
        play_click_sound();
        return sound_click;
    }
}

// Returns the id of the sound played, or 0 if there was none. A case whose condition is not met
// mostly just breaks, so it still clicks; only the refused save and export flows return early with
// their own sound.
uint32_t c_game_state_vehicle_editor::vehicle_editor_handle_ui_command(mm_platform& platform, c_application_data& data,
                                                                       c_game_state_switch& game_state_switch,
                                                                       uint32_t command)
{
    // The services get the first look only while the microcontroller editor is open. A command
    // they take reaches neither the switch nor the sound below.
    if (mode == mode_microcontroller && services != nullptr && services->handle_ui_command(platform, command))
        return 0;

    // Without the screen only the flows that need no widget can act.
    c_ui_vehicle_editor_interface* root = ui_root;
    mm_ui_context& ctx = ui.ctx;
    auto show = [&](int32_t view) {
        if (root != nullptr)
            root->show_view(ctx, view);
    };
    // The load view lists the folders again each time it opens, so a file saved since shows.
    auto open_load_view = [&] {
        if (root != nullptr && root->load_vehicle_view != nullptr)
            root->load_vehicle_view->refresh(ctx);
        show(2);
    };
    // Each pointer falls back to null when the one before it is null, so the cases need to test
    // only the last one they use.
    c_ui_vehicle_editor_settings_box* settings = root != nullptr ? root->settings_box : nullptr;
    c_ui_vehicle_editor_settings_box::settings_box* panel = settings != nullptr ? settings->settings_panel : nullptr;
    // Picks a settings button by pointer to member. It gives null without a panel, which flip and
    // toggle_shelf both accept.
    auto checkbox = [&](c_ui_element_point_button_toggle* c_ui_vehicle_editor_settings_box::settings_box::*member) {
        return panel != nullptr ? panel->*member : nullptr;
    };
    c_ui_vehicle_editor_paint_box* paint_box = root != nullptr ? root->paint_box : nullptr;
    // Read once before the switch, so a case tests whether a clipboard was held when the command
    // arrived, even if it changes the state itself.
    const bool has_clipboard = clipboard_state != 0;
    // Asking for the mode that is already on goes back to building: the paint command in
    // mode_paint sets mode_build, and in any other mode sets mode_paint.
    auto toggle_mode = [&](int32_t target) { vehicle_editor_set_mode(mode == target ? mode_build : target); };
    // A refusal sounds instead of the click.
    auto refuse = [&] {
        scene->audio.play_sound(sound_refused, false, 1.0f, ui_sound_volume);
        return sound_refused;
    };

    switch (command)
    {
    case ui_command_open_load_vehicle:
        // The load view is shared with loading into the clipboard, so the target is stored before
        // it opens. Leaving out this reset would keep the target of an earlier clipboard load.
        load_into_clipboard = 0;
        open_load_view();
        break;
    case ui_command_open_save_vehicle:
    case ui_command_open_save_selection:
        // Saving a selection needs a held clipboard; without one neither the flag nor the view
        // changes.
        if (command == ui_command_open_save_selection && !has_clipboard)
            break;
        // Has to be set before the title is chosen, since the title text depends on it.
        save_selection = command == ui_command_open_save_selection ? 1 : 0;
        if (root != nullptr && root->save_vehicle_view != nullptr && root->save_vehicle_view->title_text != nullptr)
        {
            c_ui_element_text& title = *root->save_vehicle_view->title_text;
            ui_vehicle_editor_set_text(
                ctx, title, localisation_get_text(save_selection != 0 ? text_save_selection : text_save_vehicle),
                title.color);
        }
        // As the load view: a file saved since the editor opened can be saved over.
        if (root != nullptr && root->save_vehicle_view != nullptr)
            root->save_vehicle_view->refresh(ctx);
        show(3);
        break;
    case ui_command_open_save_as_new:
        show(5);
        break;
    case ui_command_confirm_save_as_new:
    case ui_command_confirm_overwrite:
        // Both confirmations run the same flow and differ only in whether overwriting is allowed.
        // When it fails, the refusal sound replaces the click.
        if (!flow_save_vehicle(platform, data, command == ui_command_confirm_overwrite))
            return refuse();
        break;
    case ui_command_save_over_selected:
        // The cast gives null when nothing was clicked or the clicked element is not a file tile,
        // and then no view opens. This case only remembers the name and asks; writing is left to
        // the confirming command.
        if (root != nullptr && root->save_vehicle_view != nullptr && root->save_vehicle_view->grid != nullptr)
            if (const auto* tile = dynamic_cast<c_ui_element_file_thumbnail*>(root->save_vehicle_view->grid->clicked))
            {
                remembered_file_name = tile->name;
                show(6);
            }
        break;
    case ui_command_confirm_export_ply:
        if (!flow_export_ply(platform))
            return refuse();
        break;
    case ui_command_ask_delete_file:
        show(4);
        break;
    case ui_command_confirm_delete_file:
        flow_delete_file(platform);
        break;
    case ui_command_load_selected_vehicle:
        flow_load_vehicle(platform);
        break;
    case ui_command_close_dialog:
        if (root != nullptr)
            root->show_previous_view(ctx);
        break;
    case ui_command_close_message:
        if (root == nullptr)
            break;
        // The order matters. Overlapping components are reported first, and missing ones follow
        // when the overlap view is being closed and its list is empty. Messages 27 to 30 and 33
        // lead back to view 9, the one the workshop commands use, so closing view 28 shows 9; the
        // rest end at the editing view.
        if (!root->overlapping_components.empty())
            show(c_ui_vehicle_editor_interface::view_overlapping_components);
        else if (root->view == c_ui_vehicle_editor_interface::view_overlapping_components &&
                 !root->missing_components.empty())
            show(c_ui_vehicle_editor_interface::view_missing_components);
        else if ((root->view >= 27 && root->view <= 30) || root->view == 33)
            show(9);
        else
            show(c_ui_vehicle_editor_interface::view_editing);
        break;
    case ui_command_open_workshop_chooser:
        show(8);
        if (root != nullptr && root->workshop_chooser_view != nullptr)
            root->workshop_chooser_view->refresh();
        break;
    case ui_command_ask_overwrite_workshop_item:
        show(14);
        break;
    case ui_command_workshop_new_item:
        // Tells a new upload from an update; ui_command_workshop_update_item sets it to false. The
        // form is filled before view 9 is shown.
        upload.is_new = true;
        if (root != nullptr && root->workshop_view != nullptr)
        {
            root->workshop_view->prepare_new_upload(ctx);
            root->workshop_view->reset_form(ctx);
        }
        show(9);
        break;
    case ui_command_workshop_update_item:
    {
        const auto* item = root != nullptr && root->workshop_chooser_view != nullptr
                               ? root->workshop_chooser_view->selected_item
                               : nullptr;
        // An item can only have come from an existing root, so root is used below without another
        // test. With no item chosen, upload.is_new keeps its value.
        if (item == nullptr)
            break;
        upload.is_new = false;
        if (root->workshop_view != nullptr)
            root->workshop_view->prepare_overwrite(ctx, item->title, item->tags);
        show(9);
        break;
    }
    case ui_command_workshop_check_upload:
        flow_check_upload(platform);
        break;
    case ui_command_back_to_workshop_chooser:
        // Going back only shows the view; unlike opening it, this does not refresh the chooser.
        show(8);
        break;
    case ui_command_workshop_upload:
        flow_upload(platform);
        break;
    case ui_command_back_to_workshop_view:
        show(9);
        break;
    case ui_command_open_thumbnail_picker:
        // Opening the picker forgets the earlier custom thumbnail, so it stays empty unless a tile
        // is chosen.
        custom_thumbnail = mm_string();
        show(35);
        if (root != nullptr && root->thumbnail_picker != nullptr)
            root->thumbnail_picker->refresh_files(ctx);
        break;
    case ui_command_choose_thumbnail:
    {
        const auto* picker = root != nullptr ? root->thumbnail_picker : nullptr;
        const auto* tile = picker != nullptr && picker->list_tab != nullptr && picker->list_tab->grid != nullptr
                               ? dynamic_cast<c_ui_element_file_thumbnail*>(picker->list_tab->grid->clicked)
                               : nullptr;
        // Without a clicked file tile nothing is stored, but the picker still closes to view 9.
        // The preview on the workshop view is updated here so it shows the file that was just
        // chosen.
        if (tile != nullptr)
        {
            custom_thumbnail = tile->path;
            if (root->workshop_view != nullptr && root->workshop_view->thumbnail != nullptr)
            {
                c_ui_element_file_thumbnail& shown = *root->workshop_view->thumbnail;
                shown.set_thumbnail_file(ctx, tile->thumbnail_path, tile->root_kind);
                shown.set_name(ctx, tile->name);
                shown.set_date(ctx, tile->time);
            }
        }
        show(9);
        break;
    }
    case ui_command_ask_clear_vehicle:
        show(7);
        break;
    case ui_command_clear_vehicle:
        flow_clear_vehicle(platform, game_state_switch);
        break;
    case ui_command_spawn_vehicle:
    case ui_command_spawn_vehicle_confirmed:
        // The last argument is true for the first request and false once the user has confirmed.
        flow_spawn_vehicle(platform, data, game_state_switch, command == ui_command_spawn_vehicle);
        break;
    case ui_command_leave_editor:
        flow_leave_editor(platform, data, game_state_switch);
        break;
    case ui_command_toggle_mode_select:
        // Select, erase and move drop the current selection and placements before the mode
        // changes. The logic, merge, paint and selection modes below do not clear them here.
        clear_selection_and_placements();
        toggle_mode(mode_select);
        break;
    case ui_command_toggle_mode_erase:
        clear_selection_and_placements();
        toggle_mode(mode_erase);
        break;
    case ui_command_toggle_mode_move:
        clear_selection_and_placements();
        toggle_mode(mode_move);
        break;
    case ui_command_toggle_mode_logic:
        toggle_mode(mode_logic);
        break;
    case ui_command_toggle_mode_merge:
        toggle_mode(mode_merge);
        break;
    case ui_command_toggle_mode_paint:
        toggle_mode(mode_paint);
        break;
    case ui_command_toggle_mode_selection:
        toggle_mode(mode_selection);
        break;
    case ui_command_enter_microcontroller_editor:
        // Set directly rather than toggled, so a repeated command does not leave the mode.
        vehicle_editor_set_mode(mode_microcontroller);
        break;
    case ui_command_toggle_symmetry_toolshelf:
        if (settings != nullptr)
        {
            // The symmetry button shows whether a plane is chosen, not whether the shelf is open.
            // That is why no button is passed and its state is set again from
            // symmetry_plane_chosen.
            toggle_shelf(settings->symmetry_toolshelf, nullptr);
            if (panel != nullptr && panel->symmetry_button != nullptr)
                panel->symmetry_button->set_toggled(symmetry_plane_chosen != 0);
        }
        break;
    case ui_command_symmetry_off:
    case ui_command_symmetry_yz:
    case ui_command_symmetry_xz:
    case ui_command_symmetry_xy:
        // The plane is the command's distance from the off command, so off gives 0. These commands
        // must keep their order and stay consecutive in the enum.
        vehicle_editor_set_symmetry(int32_t(command - ui_command_symmetry_off));
        break;
    case ui_command_toggle_symmetry_widget:
        // The flag changes even when there is no screen; the button only follows it.
        symmetry_widget_shown = symmetry_widget_shown != 0 ? 0 : 1;
        if (settings != nullptr && settings->symmetry_toolshelf != nullptr &&
            settings->symmetry_toolshelf->move_widget_button != nullptr)
            settings->symmetry_toolshelf->move_widget_button->set_toggled(symmetry_widget_shown != 0);
        break;
    case ui_command_toggle_section_plane_toolshelf:
        if (settings != nullptr)
        {
            // As with symmetry, the button stands for a chosen axis, not for the open shelf.
            toggle_shelf(settings->section_plane_toolshelf, nullptr);
            if (panel != nullptr && panel->section_plane_button != nullptr)
                panel->section_plane_button->set_toggled(section_plane_axis != 0);
        }
        break;
    case ui_command_section_plane_off:
    case ui_command_section_plane_yz:
    case ui_command_section_plane_xz:
    case ui_command_section_plane_xy:
        // Uses the same distance rule as symmetry, with 0 meaning no section plane.
        vehicle_editor_set_section_plane(int32_t(command - ui_command_section_plane_off));
        break;
    case ui_command_toggle_section_plane_widget:
        section_widget_shown = section_widget_shown != 0 ? 0 : 1;
        if (settings != nullptr && settings->section_plane_toolshelf != nullptr &&
            settings->section_plane_toolshelf->move_widget_button != nullptr)
            settings->section_plane_toolshelf->move_widget_button->set_toggled(section_widget_shown != 0);
        break;
    case ui_command_toggle_paint_toolshelf:
        if (paint_box != nullptr)
            toggle_shelf(paint_box->paint_toolshelf, paint_box->paint_tool_button);
        break;
    case ui_command_toggle_paint_slider_toolshelf:
        if (paint_box != nullptr)
            toggle_shelf(paint_box->custom_colors_toolshelf, nullptr);
        break;
    case ui_command_paint_tool_brush:
    case ui_command_paint_tool_replace:
    case ui_command_paint_tool_fill:
    case ui_command_paint_tool_add:
        // The paint mode is the distance from the brush command, so brush is 0 and the order of
        // the four commands counts.
        set_paint_mode(command - ui_command_paint_tool_brush);
        break;
    case ui_command_undo:
        undo();
        break;
    case ui_command_redo:
        redo();
        break;
    case ui_command_toggle_centre_of_mass:
        flip(show_centre_of_mass, checkbox(&c_ui_vehicle_editor_settings_box::settings_box::centre_of_mass_button));
        break;
    case ui_command_toggle_rotation_labels:
        flip(show_rotation_ui, checkbox(&c_ui_vehicle_editor_settings_box::settings_box::rotation_labels_button));
        break;
    case ui_command_toggle_measurements:
        flip(show_measurements, checkbox(&c_ui_vehicle_editor_settings_box::settings_box::measurements_button));
        break;
    case ui_command_toggle_editor_warnings:
        flip(render_editor_errors, checkbox(&c_ui_vehicle_editor_settings_box::settings_box::editor_warnings_button));
        // Connections are refreshed only when the warnings are switched on; hiding them needs no
        // new data.
        if (render_editor_errors != nullptr && *render_editor_errors)
            refresh_logic_node_connections();
        break;
    case ui_command_toggle_direction_arrows:
        flip(show_editor_only_mesh,
             checkbox(&c_ui_vehicle_editor_settings_box::settings_box::direction_arrows_button));
        break;
    case ui_command_toggle_grid_lines:
        flip(render_grid_lines, checkbox(&c_ui_vehicle_editor_settings_box::settings_box::grid_lines_button));
        // The mesh variant depends on this preference, 1 with lines and 0 without, so the meshes
        // are built again after the flip.
        vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
        break;
    case ui_command_toggle_world_view:
        // Takes over the state the button already has instead of flipping a flag, so the button
        // has to be toggled before this command is handled.
        if (panel != nullptr && panel->world_view_button != nullptr)
            world_view = panel->world_view_button->is_toggled() ? 1 : 0;
        break;
    case ui_command_set_paint_color:
        if (paint_box != nullptr && paint_box->swatch_grid != nullptr)
            vehicle_editor_set_paint_color(paint_box->swatch_grid->picked_color, false, false);
        break;
    case ui_command_use_custom_color_slot:
        if (paint_box != nullptr && paint_box->custom_colors_toolshelf != nullptr)
        {
            paint_slider_toolshelf& shelf = *paint_box->custom_colors_toolshelf;
            // In edit mode a click on a slot stores the current paint colour there and ends the
            // mode, so each store needs the mode switched on again. Outside it, the click takes
            // the slot's colour for painting.
            if (shelf.edit_mode)
            {
                shelf.set_swatch_color(ctx, shelf.selected_index, paint_color);
                shelf.set_edit_mode(false);
                // The saved list can be shorter than the row of swatches. An index past its end
                // changes the swatch but is not saved.
                if (custom_colors != nullptr && shelf.selected_index < custom_colors->size())
                    custom_colors->get(shelf.selected_index) = paint_color;
            }
            else
                vehicle_editor_set_paint_color(shelf.selected_color, false, false);
        }
        break;
    case ui_command_toggle_add_custom_color:
        if (paint_box != nullptr && paint_box->custom_colors_toolshelf != nullptr)
            paint_box->custom_colors_toolshelf->set_edit_mode(!paint_box->custom_colors_toolshelf->edit_mode);
        break;
    case ui_command_erase_until_one_left:
        flow_erase_until_one_left();
        break;
    case ui_command_store_camera_defaults:
        // Stores the values the camera has now, not the targets it may still be moving to. The
        // camera mode is not part of the defaults.
        camera_defaults = {camera_yaw, camera_pitch, camera_distance, camera_focus};
        break;
    case ui_command_restore_camera_defaults:
        // Value and target are set together; with the value alone, the camera would still have its
        // old target to go to.
        camera_yaw = camera_yaw_target = camera_defaults.yaw;
        camera_pitch = camera_pitch_target = camera_defaults.pitch;
        camera_distance = camera_distance_target = camera_defaults.distance;
        camera_focus = camera_focus_target = camera_defaults.focus;
        break;
    case ui_command_export_ply_current_name:
        if (dev_panel.export_name != nullptr)
            export_vehicle_ply(platform, dev_panel.export_name->text);
        break;
    case ui_command_toggle_camera_toolshelf:
        if (settings != nullptr)
            toggle_shelf(settings->camera_toolshelf,
                         checkbox(&c_ui_vehicle_editor_settings_box::settings_box::camera_button));
        break;
    case ui_command_reset_editor_camera:
        reset_camera();
        break;
    case ui_command_camera_free_mode:
    case ui_command_camera_orbit_mode:
    {
        const uint32_t wanted = command == ui_command_camera_free_mode ? 1u : 0u;
        // Choosing the mode that is already on must do nothing, since the shift below would
        // otherwise be applied a second time.
        if (camera_mode == nullptr || *camera_mode == wanted)
            break;
        // The free camera's focus is its eye; the orbit camera looks at its focus from the
        // orbit distance back along the view (the distance is negative).
        const double sign = wanted == 1 ? 1.0 : -1.0;
        // With distance -10, forward (0,0,1) and focus z 5, going free moves the focus to 5 - 10 =
        // -5, the eye; going back to orbit gives -5 + 10 = 5 again. The view therefore stays where
        // it was across the switch.
        const double d = double(camera_distance);
        const mm_vec3_f64 forward{camera.transform.m[8], camera.transform.m[9], camera.transform.m[10]};
        camera_focus = {camera_focus.x + sign * d * forward.x, camera_focus.y + sign * d * forward.y,
                        camera_focus.z + sign * d * forward.z};
        // The target moves along, or the focus would still be aimed at its place from before the
        // switch.
        camera_focus_target = camera_focus;
        *camera_mode = wanted;
        break;
    }
    case ui_command_selection_gizmo_move:
    case ui_command_selection_gizmo_resize:
        // 0 moves the selection and 1 resizes it. The clipboard state is then set again to the
        // value it already has, after the tool is stored.
        selection_tool = command == ui_command_selection_gizmo_move ? 0 : 1;
        set_clipboard_state(clipboard_state);
        break;
    case ui_command_reset_selection:
        vehicle_editor_reset_selection();
        break;
    case ui_command_cut_selection:
    case ui_command_copy_selection:
        // Taking a selection empties the clipboard first, so a second cut or copy would throw away
        // parts already held from a cut. The user has to drop the clipboard before taking another.
        if (!has_clipboard)
            vehicle_editor_copy_selection(command == ui_command_cut_selection);
        break;
    case ui_command_paste_clipboard:
        if (has_clipboard)
            vehicle_editor_paste_clipboard();
        break;
    case ui_command_drop_clipboard:
        if (has_clipboard)
            vehicle_editor_drop_clipboard();
        break;
    case ui_command_clear_external_logic:
        // Forgets the links a cut severed while keeping the clipboard itself, so a later paste has
        // no records to join them from.
        if (has_clipboard)
            clipboard_external_links.clear();
        break;
    case ui_command_open_load_to_clipboard:
        // Refused while a clipboard is held, as with cut and copy, and load_into_clipboard then
        // stays unchanged.
        if (has_clipboard)
            break;
        load_into_clipboard = 1;
        open_load_view();
        break;
    case ui_command_set_drag_state_2:
    case ui_command_set_drag_state_1:
        // The source is fixed while a drag is running, so a late command cannot change where the
        // dragged component came from.
        if (root != nullptr && root->component_dragged != nullptr && root->component_dragged->dragging == 0)
            root->component_dragged->drag_source = command == ui_command_set_drag_state_2
                                                       ? component_drag_source_chooser
                                                       : component_drag_source_hotbar;
        break;
    case ui_command_choose_component:
        if (const component_chooser_entry* entry =
                root != nullptr && root->component_chooser != nullptr ? root->component_chooser->get_clicked_entry()
                                                                      : nullptr)
        {
            // The entry's kind decides which of its fields is read: definition for a component,
            // design for a microcontroller.
            if (entry->kind == component_chooser_entry_component)
                vehicle_editor_choose_definition(entry->definition);
            else if (entry->kind == component_chooser_entry_microcontroller)
                vehicle_editor_choose_microcontroller(const_cast<microprocessor_definition*>(entry->design));
        }
        break;
    case ui_command_assign_to_hotbar:
    {
        if (root == nullptr || root->component_chooser == nullptr || root->hotbar == nullptr)
            break;
        c_ui_component_hotbar& hotbar = *root->hotbar;
        const component_chooser_entry* entry = root->component_chooser->get_clicked_entry();
        // A slot marked earlier by ui_command_hotbar_slot_pressed wins. Without a mark the entry
        // goes to the first empty slot, unless the hotbar already has it: with slots A, B, empty,
        // empty, a new entry lands in the third.
        c_ui_component_hotbar::hotbar_slot* slot = hotbar.marked_slot;
        if (entry != nullptr && slot == nullptr && !hotbar.contains_entry(entry))
            for (c_ui_component_hotbar::hotbar_slot* candidate : hotbar.slots)
                if (candidate->entry == nullptr)
                {
                    slot = candidate;
                    break;
                }
        // With no mark and a full hotbar, slot is still null and nothing is assigned. The mark is
        // cleared and the chooser closed either way.
        if (entry != nullptr && slot != nullptr)
            hotbar.assign_entry(ctx, hotbar_slots, entry, slot);
        hotbar.set_marked_slot(nullptr);
        root->set_chooser_shown(ctx, false);
        break;
    }
    case ui_command_hotbar_slot_pressed:
    {
        c_ui_component_hotbar* hotbar = root != nullptr ? root->hotbar : nullptr;
        c_ui_component_hotbar::hotbar_slot* slot = hotbar != nullptr ? hotbar->clicked_slot : nullptr;
        if (slot == nullptr)
            break;
        // An empty slot chooses nothing but can still be marked below, which is how it gets picked
        // for a new entry.
        if (slot->entry != nullptr)
        {
            if (slot->entry->kind == component_chooser_entry_component)
                vehicle_editor_choose_definition(slot->entry->definition);
            else if (slot->entry->kind == component_chooser_entry_microcontroller)
                vehicle_editor_choose_microcontroller(const_cast<microprocessor_definition*>(slot->entry->design));
        }
        // While the chooser is open, a press also marks the slot as the place for the next entry;
        // pressing the same slot again takes the mark off.
        if (root->is_chooser_shown())
            hotbar->set_marked_slot(hotbar->marked_slot == slot ? nullptr : slot);
        break;
    }
    case ui_command_toggle_chooser:
    case ui_command_toggle_chooser_build:
        if (root == nullptr)
            break;
        root->set_chooser_shown(ctx, !root->is_chooser_shown());
        // Tested after the toggle, so build mode is set when the chooser has just opened, not when
        // it has closed.
        if (command == ui_command_toggle_chooser_build && root->is_chooser_shown())
            vehicle_editor_set_mode(mode_build);
        break;
    case ui_command_ask_open_microcontroller:
        if (!is_microcontroller(selected_component))
            break;
        // Remembered here because the later open, cancel and apply commands work on this component
        // and not on the current selection.
        edited_microcontroller = selected_component;
        properties_builder.clear(ctx);
        properties_builder.show_drawer(false);
        show(19);
        break;
    case ui_command_open_microcontroller_editor:
        if (edited_microcontroller == nullptr)
            break;
        // The design is opened before the mode changes, and the view is reloaded after it.
        if (services != nullptr)
            if (c_scene_vehicle_component_microprocessor* block = edited_microcontroller->as_microprocessor())
                services->open_design(*block);
        vehicle_editor_set_mode(mode_microcontroller);
        if (services != nullptr)
            services->reload_design_view();
        break;
    case ui_command_cancel_open_microcontroller:
    case ui_command_close_microcontroller_prompt:
        // With no component remembered, cancelling does nothing, while closing the prompt still
        // returns to building and the editing view.
        if (edited_microcontroller == nullptr)
        {
            if (command == ui_command_close_microcontroller_prompt)
            {
                vehicle_editor_set_mode(mode_build);
                show(c_ui_vehicle_editor_interface::view_editing);
            }
            break;
        }
        vehicle_editor_set_mode(mode_select);
        show(c_ui_vehicle_editor_interface::view_editing);
        // The component is selected again before the pointer is cleared, so the user is back at
        // the block the prompt was about.
        select_component(edited_microcontroller);
        edited_microcontroller = nullptr;
        break;
    case ui_command_apply_edited_microcontroller:
    {
        microprocessor_definition* design = services != nullptr ? services->edited_design() : nullptr;
        // Nothing is applied unless there is both a remembered component and an edited design; the
        // mode and view then stay as they are.
        if (edited_microcontroller == nullptr || design == nullptr)
            break;
        int32_t status = apply_view_not_microcontroller;
        c_scene_vehicle_component_base* made = apply_microcontroller(*edited_microcontroller, *design, status);
        // Cleared whether or not applying worked, so a second apply command does nothing. From
        // here on only the returned component is used.
        edited_microcontroller = nullptr;
        if (made != nullptr)
        {
            vehicle_editor_set_mode(mode_select);
            show(c_ui_vehicle_editor_interface::view_editing);
            show_property_panel(*made);
        }
        else
        {
            vehicle_editor_set_mode(mode_build);
            // On failure the status is itself the number of the view to show; it starts as
            // apply_view_not_microcontroller in case the call does not set it.
            show(status);
        }
        refresh_logic_node_connections();
        break;
    }
    default:
        break;
    }
    // Reached by each command that did not return early, including numbers without a case, so
    // those click as well.
    return vehicle_editor_play_command_sound(command);
}
