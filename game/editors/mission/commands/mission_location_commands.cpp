/*
 * Opens a location for editing and starts a test of one in the simulation. Both are methods of the
 * editor state; the test leaves the editor through the requested game state and an event on the
 * logic queue.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/platform/mm_platform.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_switch.h"

namespace
{

// Folder and store are used both for the save and for the spawn event; they have to agree, or the
// simulation would load something other than what was just saved.
constexpr const char* autosave_folder = "data/missions_tmp/autosave";
constexpr int32_t autosave_store = 4;

} // namespace

void c_game_state_mission_editor::edit_location(mm_platform& platform, uint32_t location_id, int32_t env_mod)
{
    open_location(platform, location_id);
    set_view(platform, mission_editor_view_location, false);
    // Any env_mod other than 0 or 1 leaves the flag as it was.
    if (ui_root != nullptr && (env_mod == 0 || env_mod == 1))
        ui_root->editing_env_mod_location = env_mod == 1;
}

void c_game_state_mission_editor::test_location(mm_platform& platform, c_game_state_switch& game_state_request,
                                                c_event_game_to_logic_queue& game_to_logic, uint32_t location_id)
{
    const mm_string folder(autosave_folder);
    if (!save_addon(platform.file_system, folder, autosave_store, false))
    {
        // The world would spawn whatever an earlier autosave left there.
        error_list.clear();
        error_list.push_back(mm_string("The addon could not be saved for the test."));
        set_view(platform, mission_editor_view_spawn_errors, false);
        return;
    }
    // Reached after a successful save, since the spawn event names the files by folder and store.
    game_state_request.requested = game_state_index_simulation;
    game_to_logic.push_spawn_test_location(folder, autosave_store, int32_t(location_id));
}
