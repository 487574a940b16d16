/*
 * Saves the addon under the name typed in the save dialog, or asks first when the save list
 * already shows that name in the same store. In that case the chosen folder and store are kept in
 * the target fields and nothing is written yet.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"

namespace
{

// Each store number belongs to one folder in save_addon_as: 4 to data/missions/, 3 to
// ../../assets/data/missions/.
constexpr int32_t user_store = 4;
constexpr int32_t developer_store = 3;

// A local save of that name and store, as the save view lists it.
bool listed_save(const c_ui_mission_editor_interface* root, const mm_string& name, int32_t store)
{
    // Without a list there is nothing to match, so the save goes ahead unasked.
    const c_ui_mission_editor_save_view* view = root != nullptr ? root->save_view : nullptr;
    if (view == nullptr || view->saved_tab == nullptr || view->saved_tab->list == nullptr)
        return false;
    // Name and store must both match: the same name in the other store is no conflict.
    for (const c_ui_element_file_list_entry* row : view->saved_tab->list->entries)
        if (!row->deleted && row->key == store && row->name.equals(name))
            return true;
    return false;
}

} // namespace

void c_game_state_mission_editor::save_addon_as(mm_platform& platform)
{
    mm_string name;
    if (ui_root != nullptr && ui_root->save_name_dialog != nullptr && ui_root->save_name_dialog->name_editbox != nullptr)
        name = ui_root->save_name_dialog->name_editbox->get_text();
    // Only the end loses its spaces: leading ones stay part of the folder's name.
    while (!name.empty() && name.c_str()[name.length - 1] == ' ')
        name.pop_back();
    // Covers a missing dialog, an empty box and a name of spaces alone; "  my addon " becomes "
    // my addon" and is kept.
    if (name.empty())
        name.assign_c_string("unnamed_addon");

    const int32_t store = save_name_flag ? developer_store : user_store;
    mm_string folder(save_name_flag ? "../../assets/data/missions/" : "data/missions/");
    folder.append(name);

    if (listed_save(ui_root, name, store))
    {
        target_addon_folder = folder;
        target_addon_store = store;
        set_view(platform, mission_editor_view_overwrite_confirm, false);
        return;
    }
    save_addon(platform.file_system, folder, store, true);
    set_view(platform, home_view, false);
}
