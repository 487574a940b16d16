/*
 * Takes the tile clicked in the thumbnail picker as the workshop picture, shows it on the workshop
 * view's tile and returns to the previous view.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"

void c_game_state_mission_editor::choose_workshop_thumbnail(mm_platform& platform)
{
    const c_ui_custom_thumbnail_picker_view* picker = ui_root != nullptr ? ui_root->thumbnail_picker : nullptr;
    const c_ui_element_file_grid* grid =
        picker != nullptr && picker->list_tab != nullptr ? picker->list_tab->grid : nullptr;
    // A null or different kind of clicked element gives null here, which counts as no choice.
    const auto* chosen = grid != nullptr ? dynamic_cast<const c_ui_element_file_thumbnail*>(grid->clicked) : nullptr;
    // Set even when null, so leaving the picker without a choice drops an earlier pick.
    picked_thumbnail = chosen;
    c_ui_element_file_thumbnail* shown =
        ui_root != nullptr && ui_root->workshop_view != nullptr ? ui_root->workshop_view->thumbnail_tile : nullptr;
    if (chosen != nullptr && shown != nullptr)
    {
        shown->set_thumbnail_file(ui.ctx, chosen->thumbnail_path, chosen->root_kind);
        shown->set_name(ui.ctx, chosen->name);
        shown->set_date(ui.ctx, chosen->time);
    }
    // Runs with or without a choice.
    set_view(platform, previous_view, false);
}
