#include "game/editors/mission/commands/mission_command_rows.h"

#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"

const c_ui_element_file_list_entry* mission_chosen_row(const c_ui_mission_editor_file_view::tab* tab)
{
    if (tab == nullptr || tab->list == nullptr)
        return nullptr;
    const c_ui_element_file_list_entry* row = tab->list->clicked_entry;
    // A row whose files were deleted stays until the list's next refresh.
    return row != nullptr && !row->deleted ? row : nullptr;
}
