#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/platform/mm_platform.h"
#include "game/editors/mission/files/mission_addon_folders.h"

void c_game_state_mission_editor::start_new_addon(mm_platform& platform)
{
    user_directory_delete(platform.file_system, mm_string(mission_working_folder));
    // Closed while its location still exists: closing drops the selection and the previews,
    // which point into the locations.
    open_location(platform, 0);
    playlist.locations.clear();
    playlist.name.assign_c_string("Unnamed Addon");
    playlist.script.script_text = mm_string();
    rebuild_playlist_view(platform);
}
