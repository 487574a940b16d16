/*
 * Turns numeric UI command codes into calls on the microcontroller editor and on the views its
 * interface holds. A first switch decides whether a code belongs here, a second one runs it, and
 * the helpers above do the longer jobs of saving, loading, deleting and filling the hotbar. Steps
 * that span several commands meet in fields of the editor: a name waits in pending_save_name until
 * command 125 writes it, a picture path waits in custom_thumbnail, and the last logic row read
 * waits in logic_entry. Views may be absent, so the helpers test each pointer and a command then
 * does less or nothing.
 */
#include "game/editors/microcontroller/commands/microcontroller_ui_commands.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/microcontroller/workshop/c_ui_vehicle_editor_microprocessor_workshop_view.h"
#include "game/editors/vehicle/export/ply_export_name.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/workshop_published_record.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/services/settings/c_persistent_data.h"

namespace
{

// Reads node_type only when the kind says the entry holds one. A null entry or another kind gives
// null, so callers can pass a clicked entry or a slot's entry unchecked.
const microprocessor_node_description* node_type_of(const component_chooser_entry* entry)
{
    return entry != nullptr && entry->kind == component_chooser_entry_node_type ? entry->node_type : nullptr;
}

// Null when any link on the way to the grid is missing; callers take that as having no saved files
// to look in.
c_ui_element_file_grid* saved_grid(c_ui_microprocessor_editor_interface& ui)
{
    return ui.save_view != nullptr && ui.save_view->tab_saved != nullptr ? ui.save_view->tab_saved->grid : nullptr;
}

// The tab number is handed to tab_numbered, which may find no page; that gives null, as a missing
// load view does.
c_ui_element_file_grid* load_grid(c_ui_microprocessor_editor_interface& ui, uint32_t tab)
{
    if (ui.load_view == nullptr)
        return nullptr;
    const auto* page = ui.load_view->tab_numbered(tab);
    return page != nullptr ? page->grid : nullptr;
}

// The grid's clicked element is not necessarily a thumbnail, hence the checked cast. No grid, no
// click and a click on something else all give null, so one test at the caller covers them.
c_ui_element_file_thumbnail* clicked_tile(c_ui_element_file_grid* grid)
{
    return grid != nullptr ? dynamic_cast<c_ui_element_file_thumbnail*>(grid->clicked) : nullptr;
}

void refresh_file_views(c_ui_microprocessor_editor_interface& ui, mm_ui_context& ctx)
{
    if (ui.save_view != nullptr)
        ui.save_view->refresh(ctx);
    if (ui.load_view != nullptr)
        ui.load_view->refresh(ctx);
}

void open_save_view(c_microprocessor_editor& editor, c_ui_microprocessor_editor_interface& ui, mm_ui_context& ctx,
                    bool workshop)
{
    // The view switches even when there is no save view to refresh.
    editor.set_view(4);
    if (ui.save_view == nullptr)
        return;
    ui.save_view->refresh(ctx);
    // Calls the tab's own press handler with the view as its argument, so opening by command takes
    // the same path as pressing the tab.
    if (workshop)
        c_ui_vehicle_editor_save_microprocessor_view::on_workshop_tab_pressed(ctx, ui.save_view);
    else
        c_ui_vehicle_editor_save_microprocessor_view::on_saved_tab_pressed(ctx, ui.save_view);
}

// Last step of both ways to save: a new name from save_as_new and a confirmed one from command
// 125. It uses editor.ui unchecked, because the command handler returns early when that is null.
void save_and_close(c_microprocessor_editor& editor, mm_platform& platform, c_persistent_data& settings,
                    const mm_string& name)
{
    editor.save_microcontroller_files(platform, settings, name);
    editor.ui->release_input();
    editor.set_view(editor.main_view);
}

// The name dialog's name without its trailing spaces. A name that would leave the folder,
// or names nothing, saves nothing and the dialog stays.
void save_as_new(c_microprocessor_editor& editor, c_ui_microprocessor_editor_interface& ui, mm_platform& platform,
                 c_persistent_data& settings)
{
    if (ui.name_dialog == nullptr || ui.name_dialog->name_editbox == nullptr)
        return;
    // Only the end is trimmed: "pump  " becomes "pump", while leading spaces stay. The trimmed
    // name is the one tested, compared and saved.
    const mm_string name = ui.name_dialog->name_editbox->get_text().trim_right_char(' ');
    if (!ply_export_name_allowed(name))
        return;
    // A name already in the saved grid writes nothing yet. It is parked in pending_save_name and
    // view 6 opens; command 125 finishes the save. Without a grid there is nothing to compare with
    // and the save goes ahead.
    if (c_ui_element_file_grid* grid = saved_grid(ui); grid != nullptr && grid->contains_name(name))
    {
        editor.pending_save_name = name;
        editor.set_view(6);
        return;
    }
    save_and_close(editor, platform, settings, name);
}

// Deletes the file shown in the delete dialog. The tiles are only marked here, so the shown tile
// can still be used for delete_files after the loop.
void delete_file(c_microprocessor_editor& editor, c_ui_microprocessor_editor_interface& ui, mm_platform& platform)
{
    c_ui_element_file_thumbnail* shown = ui.delete_dialog != nullptr ? ui.delete_dialog->preview_source : nullptr;
    if (shown == nullptr)
        return;
    mm_ui_context& ctx = editor.ui->ctx;
    const mm_string path = shown->path;
    // The load view's tab 0 and the save view can each hold their own tile for one file, so tiles
    // are matched by path and not by pointer. Either grid may be null.
    for (c_ui_element_file_grid* grid : {load_grid(ui, 0), saved_grid(ui)})
    {
        if (grid == nullptr)
            continue;
        if (c_ui_element_file_thumbnail* tile = grid->find_by_path(path); tile != nullptr)
            tile->deleted = true;
        // No grid keeps pointing at a tile it drops at its next layout.
        if (auto* clicked = clicked_tile(grid); clicked != nullptr && clicked->deleted)
            grid->clicked = nullptr;
    }
    // The order matters: the files go first, then the dialog lets go of the tile, and the views
    // are refreshed last, when the files are already gone.
    shown->delete_files(platform.file_system);
    ui.delete_dialog->set_preview(ctx, nullptr);
    editor.go_back();
    refresh_file_views(ui, ctx);
}

void load_file(c_microprocessor_editor& editor, c_ui_microprocessor_editor_interface& ui, mm_platform& platform,
               c_persistent_data& settings)
{
    if (ui.load_view == nullptr)
        return;
    // Looks only in the tab now open, so a tile clicked earlier in another tab is not loaded.
    const c_ui_element_file_thumbnail* tile = clicked_tile(load_grid(ui, ui.load_view->current_tab));
    // A deleted tile stays in its grid until the next layout, so it has to be refused here.
    if (tile == nullptr || tile->deleted)
        return;
    // The path is passed with the tile's root_kind, which travels with it wherever a tile's file
    // is opened.
    editor.load_design(platform, settings, tile->path, tile->root_kind);
    editor.set_view(c_microprocessor_editor::view_design);
    editor.ui->release_input();
}

// Starts placing the double-clicked node type and also puts it in the hotbar. The chooser closes
// at the end even when the entry is no node type.
void double_click_chooser(c_microprocessor_editor& editor, c_ui_microprocessor_editor_interface& ui,
                          c_persistent_data& settings)
{
    mm_ui_context& ctx = editor.ui->ctx;
    const component_chooser_entry* entry =
        ui.component_chooser != nullptr ? ui.component_chooser->get_clicked_entry() : nullptr;
    if (const microprocessor_node_description* type = node_type_of(entry))
    {
        if (c_ui_component_hotbar* hotbar = ui.hotbar)
        {
            // Points at the slot texts inside the settings, not at a copy, so whatever is changed
            // through it lands in the settings.
            mm_string* keys = settings.editor_preferences.microprocessor_hotbar_slots;
            // A marked slot takes the entry even if it is occupied or the entry already sits in
            // another slot. The mark is then cleared so that the next double click does not
            // replace the same slot again. Without a mark, an entry already in the hotbar is not
            // added twice.
            if (hotbar->marked_slot != nullptr)
            {
                hotbar->assign_entry(ctx, keys, entry, hotbar->marked_slot);
                hotbar->set_marked_slot(nullptr);
            }
            else if (!hotbar->contains_entry(entry))
            {
                // A full hotbar keeps its slots.
                hotbar->assign_entry(ctx, keys, entry, hotbar->find_empty_slot());
            }
        }
        editor.set_placing_type(type);
    }
    editor.set_chooser_open(false);
}

// A click on a slot toggles placing. While the chooser is open it also toggles the slot's mark,
// which double_click_chooser uses as its target.
void click_hotbar(c_microprocessor_editor& editor, c_ui_microprocessor_editor_interface& ui)
{
    c_ui_component_hotbar* hotbar = ui.hotbar;
    c_ui_component_hotbar::hotbar_slot* slot = hotbar != nullptr ? hotbar->clicked_slot : nullptr;
    if (slot == nullptr)
        return;
    const microprocessor_node_description* type = node_type_of(slot->entry);
    // Clicking the slot of the type already being placed passes null, which ends the placing; so
    // does a slot without a node type. With type A in hand, clicking B switches to B and clicking
    // B again leaves nothing.
    editor.set_placing_type(type != nullptr && type != editor.placing_type ? type : nullptr);
    // The same slot clicked twice loses its mark, and a different slot takes the mark over.
    if (ui.component_chooser != nullptr && ui.component_chooser->shown != 0)
        hotbar->set_marked_slot(hotbar->marked_slot == slot ? nullptr : slot);
}

// The picker's clicked picture becomes the upload's, shown on the form's tile.
void choose_thumbnail(c_microprocessor_editor& editor, c_ui_microprocessor_editor_interface& ui)
{
    mm_ui_context& ctx = editor.ui->ctx;
    const c_ui_custom_thumbnail_picker_view* picker = ui.thumbnail_picker;
    const c_ui_element_file_thumbnail* tile =
        picker != nullptr && picker->list_tab != nullptr ? clicked_tile(picker->list_tab->grid) : nullptr;
    // Without a clicked tile custom_thumbnail keeps its value, which command 137 emptied when it
    // opened the picker. The form comes back in either case.
    if (tile != nullptr)
    {
        // The upload keeps the picture's own path, while the form's tile is given the thumbnail
        // path to draw.
        editor.custom_thumbnail = tile->path;
        if (ui.workshop_view != nullptr && ui.workshop_view->thumbnail_tile != nullptr)
        {
            c_ui_element_file_thumbnail& shown = *ui.workshop_view->thumbnail_tile;
            shown.set_thumbnail_file(ctx, tile->thumbnail_path, tile->root_kind);
            // The tile on the form only shows the choice, so its delete button and its date are
            // hidden.
            if (shown.delete_button != nullptr)
                shown.delete_button->visible = 0;
            if (shown.date_text != nullptr)
                shown.date_text->visible = 0;
            shown.set_name(ctx, tile->name);
            shown.set_date(ctx, tile->time);
        }
    }
    editor.set_view(8);
}

} // namespace

bool microcontroller_handle_ui_command(c_microprocessor_editor& editor, mm_platform& platform,
                                       c_persistent_data& settings, uint32_t code)
{
    // Decides ownership only. Codes 101 and 103 reach the default and return false, 102 is listed,
    // and 104 to 138 pass by range. A new code outside that range must be listed here as well as
    // in the second switch.
    switch (code)
    {
    case 12:
    case 13:
    case 90:
    case 91:
    case 92:
    case 93:
    case 94:
    case 95:
    case 96:
    case 102:
        break;
    default:
        if (code < 104 || code > 138)
            return false;
        break;
    }
    c_ui_microprocessor_editor_interface* ui = editor.interface;
    // The code is still claimed when the UI is missing, so the caller does not try to handle it
    // itself.
    if (ui == nullptr || editor.ui == nullptr)
        return true;
    mm_ui_context& ctx = editor.ui->ctx;
    const bool in_logic = editor.view == c_microprocessor_editor::view_logic;

    switch (code)
    {
    case 12:
    case 13:
    case 104:
        editor.go_back();
        break;
    case 90:
    case 93:
        // The source is recorded only while nothing is being dragged, so a drag under way keeps
        // the one it started with.
        if (ui->dragged != nullptr && ui->dragged->dragging == 0)
            ui->dragged->drag_source = code == 90 ? component_drag_source_chooser : component_drag_source_hotbar;
        break;
    case 91:
        // A single click only picks the type to place; unlike the double click it leaves the
        // hotbar and the open chooser alone.
        if (ui->component_chooser != nullptr)
            if (const microprocessor_node_description* type = node_type_of(ui->component_chooser->get_clicked_entry()))
                editor.set_placing_type(type);
        break;
    case 92:
        double_click_chooser(editor, *ui, settings);
        break;
    case 94:
        click_hotbar(editor, *ui);
        break;
    case 95:
    case 96:
        // Toggles the chooser, but only in the logic view; elsewhere the code is claimed and
        // ignored.
        if (in_logic && ui->component_chooser != nullptr)
            editor.set_chooser_open(ui->component_chooser->shown == 0);
        break;
    case 102:
        if (editor.edited_block != nullptr)
            editor.set_view(12);
        break;
    case 105:
        editor.set_view(c_microprocessor_editor::view_design);
        break;
    case 106:
        editor.set_view(c_microprocessor_editor::view_logic);
        break;
    case 107:
        editor.add_logic_node();
        break;
    case 108:
    case 109:
    case 110:
        // The row clicked in the design view, with what its lists show now.
        if (ui->design_view != nullptr)
        {
            // When no row answers, the id, type and mode keep the values of the last row read, and
            // set stays as it was. Until a first row has been read set is 0 and none of the three
            // commands acts.
            c_microprocessor_editor::logic_entry_choice& choice = editor.logic_entry;
            if (ui->design_view->clicked_logic_entry(choice.io_node_id, choice.data_type, choice.mode))
                choice.set = 1;
        }
        // All three commands share the row just read. For a row with node id 7 whose type list
        // shows 2, code 109 calls set_logic_node_type(7, 2), and the mode is left out.
        if (code == 108 && editor.logic_entry.set != 0)
            editor.delete_logic_node(editor.logic_entry.io_node_id);
        else if (code == 109 && editor.logic_entry.set != 0)
            editor.set_logic_node_type(editor.logic_entry.io_node_id, editor.logic_entry.data_type);
        else if (code == 110 && editor.logic_entry.set != 0)
            editor.set_logic_node_mode(editor.logic_entry.io_node_id, editor.logic_entry.mode);
        break;
    case 111:
        editor.set_view(3);
        if (ui->load_view != nullptr)
            ui->load_view->refresh(ctx);
        break;
    case 112:
    case 113:
    case 119:
        // Code 112 opens the saved tab; 113 and 119 open the Workshop tab.
        open_save_view(editor, *ui, ctx, code != 112);
        break;
    case 114:
        if (ui->workshop_view != nullptr)
        {
            // The form is prepared first, and the design's name and the empty tag list are set on
            // top of that.
            ui->workshop_view->prepare_new(ctx);
            ui->workshop_view->set_name(ctx, editor.definition.name);
            ui->workshop_view->clear_tags();
        }
        editor.set_view(8);
        break;
    case 115:
        // Without a selected item the command does nothing, not even change the view.
        if (const workshop_published_record* item = editor.selected_workshop_item())
        {
            if (ui->workshop_view != nullptr)
                ui->workshop_view->prepare_update(ctx, item->title, item->tags, item->published_file_id);
            editor.set_view(8);
        }
        break;
    case 116:
        editor.ask_upload(platform);
        break;
    case 117:
        editor.start_upload(platform);
        break;
    case 138:
        choose_thumbnail(editor, *ui);
        break;
    case 118:
        editor.set_view(8);
        break;
    case 120:
        editor.set_view(2);
        break;
    case 121:
        editor.set_view(c_microprocessor_editor::view_design);
        // The widgets have to follow the design at once: the design view's update copies its
        // texts, sizes and symbol into the design on each step, so stale widgets would bring the
        // old contents back. Clearing comes before the refresh because the refresh only adds rows.
        editor.clear_design();
        if (ui->design_view != nullptr)
        {
            ui->design_view->clear(ctx);
            ui->design_view->refresh_from_definition(ctx);
        }
        break;
    case 122:
        editor.set_view(7);
        break;
    case 123:
        save_as_new(editor, *ui, platform, settings);
        break;
    case 124:
        // Saving over a clicked file takes the same route as a duplicate name: the name is parked
        // and view 6 opens.
        if (const c_ui_element_file_thumbnail* tile = clicked_tile(saved_grid(*ui)))
        {
            editor.pending_save_name = tile->name;
            editor.set_view(6);
        }
        break;
    case 125:
        if (ply_export_name_allowed(editor.pending_save_name))
        {
            // A local copy is needed because save_and_close takes the name by reference and the
            // pending field is emptied before the call.
            const mm_string name = editor.pending_save_name;
            editor.pending_save_name = mm_string();
            save_and_close(editor, platform, settings, name);
        }
        break;
    case 126:
        editor.set_view(5);
        break;
    case 127:
        delete_file(editor, *ui, platform);
        break;
    case 128:
        load_file(editor, *ui, platform, settings);
        break;
    case 129:
        editor.toggle_property_drawer();
        break;
    case 130:
        editor.delete_focused_node();
        break;
    case 131:
    case 132:
    {
        const bool redo = code == 132;
        // The cursor lies between 0 and the history's size. With three entries, cursor 3 allows
        // only undo, cursor 0 only redo, and 1 or 2 allow both.
        const bool can = redo ? editor.history_cursor < editor.history.size() : editor.history_cursor > 0;
        // A node being dragged blocks both, so the history is not changed in the middle of a drag.
        // Leaving here also skips the click sound.
        if (!can || editor.dragged_node.kind != 0)
            break;
        if (redo)
            editor.redo();
        else
            editor.undo();
        editor.play_click_sound();
        break;
    }
    case 133:
    case 135:
        editor.copy_selection(editor.selection, code == 135);
        break;
    case 134:
        editor.paste(editor.camera_position);
        break;
    case 136:
        editor.edit_focused_script();
        break;
    case 137:
        editor.set_view(21);
        if (ui->thumbnail_picker != nullptr)
            ui->thumbnail_picker->refresh_files(ctx);
        // Any earlier choice is dropped when the picker opens, so leaving it without a click
        // leaves no custom picture.
        editor.custom_thumbnail = mm_string();
        break;
    // Each code let through by the first switch has a case above. One added only up there would
    // end here, claimed but without effect.
    default:
        break;
    }
    return true;
}
