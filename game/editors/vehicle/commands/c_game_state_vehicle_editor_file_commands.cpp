/*
 * Runs the editor's file actions after a button press: saving, exporting a model, deleting and
 * loading. Each flow reads its input from the interface tree under ui_root, does the disk work
 * through the editor's own load and save methods, then picks the next view from the result. Saving
 * over a listed file takes two calls, linked by remembered_file_name: the first stores the name
 * and asks, the second writes. Deleting marks tiles as deleted, and the save flow skips such tiles
 * when it looks for the listed spelling.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/files/mm_user_paths.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "game/editors/vehicle/export/ply_export_name.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

namespace
{
// Numbers handed to show_view beside the named views of c_ui_vehicle_editor_interface, so they
// have to agree with that class's numbering.
constexpr int32_t view_save_vehicle = 3;
constexpr int32_t view_overwrite = 6;
constexpr int32_t view_export_message = 18;
constexpr int32_t view_file_unreadable = 21;
constexpr uint32_t export_message_color = 0xffe6e6e6;

// Gives an empty string when the dialog or its edit box is absent, which callers treat like an
// empty entry. Only trailing spaces are cut: "Truck  " becomes "Truck", while leading spaces stay.
mm_string typed_name(const c_ui_element_save_new_file_dialog* dialog)
{
    if (dialog == nullptr || dialog->name_editbox == nullptr)
        return mm_string();
    return dialog->name_editbox->get_text().trim_right_char(' ');
}

// Null covers three cases at once: no grid, nothing clicked, or a clicked element that is not a
// file thumbnail, since dynamic_cast yields null for the last two.
c_ui_element_file_thumbnail* clicked_tile(c_ui_element_file_grid* grid)
{
    return grid != nullptr ? dynamic_cast<c_ui_element_file_thumbnail*>(grid->clicked) : nullptr;
}

// The tabs of the load view that hold files, in tab order.
template <class F>
void for_each_load_grid(c_ui_vehicle_editor_load_vehicle_view* view, F&& visit)
{
    // Absent views, pages and grids are skipped, so visitors receive a real grid and need no null
    // checks.
    if (view == nullptr)
        return;
    for (auto* page : {view->tab_saved, view->tab_workshop, view->tab_presets, view->tab_backups})
        if (page != nullptr && page->grid != nullptr)
            visit(*page->grid);
}
} // namespace

// Returns true when the vehicle was written and also when the overwrite question was put up; false
// means the name was refused or the write failed. With overwrite set, the name comes from the
// earlier call through remembered_file_name and not from the dialog, and the check for an existing
// file is not repeated.
bool c_game_state_vehicle_editor::flow_save_vehicle(mm_platform& platform, c_application_data& data,
                                                       bool overwrite)
{
    c_ui_vehicle_editor_interface* root = ui_root;
    mm_string name = overwrite ? remembered_file_name
                               : typed_name(root != nullptr ? root->dialog_vehicle_name : nullptr);
    // The name becomes part of a path in the player's folder: one that could lead out of
    // "data/vehicles/" (or name nothing) is refused and the dialog stays.
    if (!ply_export_name_allowed(name))
        return false;
    if (!overwrite && root != nullptr && root->save_vehicle_view != nullptr &&
        root->save_vehicle_view->grid != nullptr && root->save_vehicle_view->grid->contains_name(name))
    {
        // Names match without case, file names on this system with it: the listed file is
        // the one the player agrees to overwrite.
        remembered_file_name = name;
        // With "truck" listed and "Truck" typed, the remembered name becomes "truck", so the
        // second call replaces the listed file instead of creating another beside it. If no live
        // tile matches, the typed spelling set above stands.
        const mm_string lowered = name.to_lower();
        for (const c_ui_element_file_thumbnail* tile : root->save_vehicle_view->grid->entries)
            if (!tile->deleted && tile->name.to_lower().equals(lowered))
            {
                remembered_file_name = tile->name;
                break;
            }
        root->show_view(ui.ctx, view_overwrite);
        return true;
    }
    // A nonzero save_selection writes the clipboard's content instead of the whole vehicle.
    const bool written = save_selection != 0 ? save_clipboard_files(platform, data, name, false)
                                             : save_vehicle_files(platform, data, name, false);
    // Cleared whether or not the write worked, so an old name cannot carry over into a later
    // overwrite; after a failure the player starts again from the save view.
    if (overwrite)
        remembered_file_name = mm_string();
    if (!written)
    {
        // The player's vehicle is not on disk: the save view stays for another try.
        if (root != nullptr)
            root->show_view(ui.ctx, view_save_vehicle);
        return false;
    }
    ui.release_input();
    if (root != nullptr)
        root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_editing);
    return true;
}

// The view changes only after export_vehicle_ply succeeds; on false the interface is left as it
// was. Without an interface the typed name is empty, and that empty name is what the export
// receives.
bool c_game_state_vehicle_editor::flow_export_ply(mm_platform& platform)
{
    c_ui_vehicle_editor_interface* root = ui_root;
    const mm_string name = typed_name(root != nullptr ? root->dialog_export_model : nullptr);
    if (!export_vehicle_ply(platform, name))
        return false;
    if (root == nullptr)
        return true;
    // This text is only for the message. Backslashes are turned into forward slashes so that the
    // path reads the same throughout.
    const mm_string path = file_get_user_data_path_text()
                               .concat_c_string("export/")
                               .concat(name)
                               .concat_c_string(".ply")
                               .replace_all("\\", "/");
    root->show_view(ui.ctx, view_export_message);
    if (root->dialog_success != nullptr)
        root->dialog_success->set_text(ui.ctx, mm_string("Your vehicle was exported to ").concat(path),
                                       math_color8_from_u32(export_message_color));
    return true;
}

// Works on the file whose tile the delete dialog is previewing. The order matters: other tiles are
// marked and clicks dropped first, then the files are deleted, then the dialog lets go of the
// tile, and the grids are refreshed last.
void c_game_state_vehicle_editor::flow_delete_file(mm_platform& platform)
{
    c_ui_vehicle_editor_interface* root = ui_root;
    if (root == nullptr || root->dialog_delete_vehicle == nullptr)
        return;
    c_ui_element_file_thumbnail* shown = root->dialog_delete_vehicle->preview_source;
    if (shown == nullptr)
        return;
    // Copied out of the tile because the same file can be listed in several grids, and each is
    // searched by this path.
    const mm_string path = shown->path;
    // Every tile of the file is marked, and no grid keeps pointing at one: the grids drop
    // them at their next layout.
    auto mark = [&](c_ui_element_file_grid& grid) {
        if (c_ui_element_file_thumbnail* tile = grid.find_by_path(path); tile != nullptr && tile != shown)
            tile->deleted = true;
        // Runs after the marking above, so a click on a tile marked a moment ago is dropped as
        // well as a click on the previewed tile itself.
        if (auto* clicked = dynamic_cast<c_ui_element_file_thumbnail*>(grid.clicked);
            clicked != nullptr && (clicked == shown || clicked->deleted))
            grid.clicked = nullptr;
    };
    for_each_load_grid(root->load_vehicle_view, mark);
    if (root->save_vehicle_view != nullptr && root->save_vehicle_view->grid != nullptr)
        mark(*root->save_vehicle_view->grid);
    shown->delete_files(platform.file_system);
    // The preview is emptied before the refreshes below, so the dialog holds no pointer to a tile
    // that a refresh may remove.
    root->dialog_delete_vehicle->set_preview(ui.ctx, nullptr);
    root->show_previous_view(ui.ctx);
    if (root->save_vehicle_view != nullptr)
        root->save_vehicle_view->refresh(ui.ctx);
    for_each_load_grid(root->load_vehicle_view, [&](c_ui_element_file_grid& grid) { grid.refresh(ui.ctx); });
}

// Loads the tile clicked in the current tab, either as the edited vehicle or into the clipboard,
// depending on load_into_clipboard. Does nothing if no file tile is clicked there.
void c_game_state_vehicle_editor::flow_load_vehicle(mm_platform& platform)
{
    c_ui_vehicle_editor_interface* root = ui_root;
    if (root == nullptr || root->load_vehicle_view == nullptr)
        return;
    auto* page = root->load_vehicle_view->tab_numbered(root->load_vehicle_view->current_tab);
    const c_ui_element_file_thumbnail* tile = clicked_tile(page != nullptr ? page->grid : nullptr);
    if (tile == nullptr)
        return;
    // Missing: every component's floating label taken off the screen (the labels are not
    // built yet).
    const bool to_clipboard = load_into_clipboard != 0;
    const uint8_t result = to_clipboard ? load_vehicle_file_to_clipboard(platform, uint8_t(tile->root_kind), tile->path)
                                        : load_vehicle_file(platform, uint8_t(tile->root_kind), tile->path);
    if (result != load_ok)
    {
        // A missing or damaged file is not a vehicle too large for the bench: each its own
        // message. The edited vehicle is as it was.
        root->show_view(ui.ctx, result == load_unreadable ? view_file_unreadable
                                                          : c_ui_vehicle_editor_interface::view_too_large);
        // Each kind of load undoes its own pending state: a failed clipboard load leaves no active
        // clipboard, a failed direct load resets the cursor.
        if (to_clipboard)
            clipboard_state = 0;
        else
            reset_cursor_state();
        ui.release_input();
        return;
    }
    // Done only after a successful direct load, so a failed one keeps the current editing state.
    if (!to_clipboard)
        reset_editing_state();
    // One report is shown at most, and overlapping components take precedence over missing ones.
    // The clipboard is activated here only when both lists are empty.
    if (!root->overlapping_components.empty())
        root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_overlapping_components);
    else if (!root->missing_components.empty())
        root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_missing_components);
    else
    {
        root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_editing);
        if (to_clipboard)
        {
            selection_tool = 0;
            set_clipboard_state(1);
            vehicle_editor_fit_selection_to_clipboard();
        }
    }
    vehicle->name = tile->name;
    if (!to_clipboard)
    {
        recount_components();
        reset_camera();
    }
    ui.release_input();
}
