#pragma once

#include "engine/net/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/addons/mission_global_state.h"

#include <cstdint>

class c_game_data;
class component_definition_library;
class mm_file_system;

// The addons a world can run: those installed with the game, the player's own and the
// subscribed ones, with the missions' world-wide state they share.
class c_playlist_list
{
public:
    // Where the game's own addons lie, one folder each, in the read-only data.
    static constexpr const char* installed_folder = "data/missions";

    mm_queue_owned<c_playlist> installed_playlists;
    mm_queue_owned<c_playlist> local_playlists;
    // Installed Workshop addons, loaded when the world's set-up finishes.
    mm_queue_owned<c_playlist> workshop_playlists;
    mm_queue<uint64_t> subscribed_items;
    c_steam_ugc_query_handler workshop_query;
    // Folders of installed Workshop items found by the query, not yet loaded.
    mm_queue<mm_string> workshop_pending;
    // Saved as the world's "missions_global".
    mission_global_state mission_globals;
    // Set when the world's resources load.
    component_definition_library* components = nullptr;
    c_game_data* career = nullptr;

    // Replaces the installed addons by every folder under "data/missions" of the read-only
    // data whose "playlist.xml" reads, in name order.
    void load_installed(mm_file_system& files);
    // Asks for the player's subscribed items tagged "Mission" or "Environment Mod"; the
    // installed ones' "/playlist" folders go to `workshop_pending`. The query is in flight
    // while `workshop_query.query_handle` is not `no_query`.
    void start_workshop_query();
    bool workshop_query_running() const { return workshop_query.query_handle != c_steam_ugc_query_handler::no_query; }
    // Loads the pending Workshop folders (absolute paths) and empties the list.
    void finish_setup(mm_file_system& files);
    // Every addon of the library, installed first, then the player's own, then the Workshop's.
    void collect(mm_queue<c_playlist*>& out) const;
};
