/*
 * Acts on the vehicle file clicked in the load list: it either replaces the vehicle of a placed
 * component or loads the file as the pending vehicle to be placed next. The list's replace_target
 * decides which, and the view changes to match.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "game/editors/mission/editing/mission_vehicle_previews.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/world/addons/addon_component_type.h"

namespace
{

// The tile clicked last in the list's active tab; tabs other than 1 to 4 count as tab 0.
const c_ui_element_file_thumbnail* chosen_vehicle_file(const c_ui_mission_editor_load_vehicle_view& list)
{
    const uint32_t index = list.current_tab >= 1 && list.current_tab <= 4 ? list.current_tab : 0;
    const c_ui_vehicle_editor_load_vehicle_view::tab* page = list.tab_numbered(index);
    if (page == nullptr || page->grid == nullptr)
        return nullptr;
    // The cast yields null for no click or another kind of element, and a deleted tile counts as
    // no choice either.
    const auto* tile = dynamic_cast<const c_ui_element_file_thumbnail*>(page->grid->clicked);
    return tile != nullptr && !tile->deleted ? tile : nullptr;
}

} // namespace

void c_game_state_mission_editor::choose_vehicle_file(mm_platform& platform)
{
    // Also when nothing is chosen.
    placing_kind = addon_component_type_vehicle;
    const c_ui_mission_editor_load_vehicle_view* list = ui_root != nullptr ? ui_root->load_vehicle_view : nullptr;
    const c_ui_element_file_thumbnail* file = list != nullptr ? chosen_vehicle_file(*list) : nullptr;
    // The view and any pending vehicle stay as they are.
    if (file == nullptr)
        return;
    // Copies, so nothing after this depends on the tile.
    const mm_string path = file->path;
    const int32_t store = int32_t(file->root_kind);

    const uint32_t replaced = list->replace_target;
    // A target that is no longer in the playlist falls through to placing a new vehicle.
    if (replaced != 0 && playlist.find_component(replaced) != nullptr)
    {
        replace_component_vehicle(platform, replaced, path, store);
        set_view(platform, mission_editor_view_component_selected, false);
        select_component(replaced);
        return;
    }

    // Loaded into the preview's world, like every other vehicle the preview shows: the
    // placed component hands it to the preview, which removes it from there.
    pending_vehicle_path = path;
    pending_vehicle_store = store;
    // The old preview has to be cleared while the object still exists, so this comes before the
    // reset.
    if (pending_vehicle != nullptr)
        pending_vehicle->clear(*resource_manager_deferred);
    pending_vehicle.reset();
    // Filled for the call alone; nothing reads it afterwards, and the view changes whatever the
    // load returned.
    c_playlist_location_component measured;
    pending_vehicle = mission_load_vehicle_preview(platform.file_system, *resource_manager_deferred, preview_world,
                                                   path, store, measured);
    set_view(platform, mission_editor_view_place_component, false);
}
