#pragma once

#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/addons/mission_global_state.h"

#include <cstdint>

class c_game_data;
class c_script_operators_base;
class component_definition_library;
class forest_fire_list;
class mm_file_system;

// The addons a world runs, loaded by folder path: the player's own and the game's under
// "data/missions", and installed workshop items. A wanted addon is named by its folder as
// addon_folder_resolved gives it, and compared exactly.
class c_playlist_list
{
public:
    // Where addons lie, one folder each, in the user data folder and in the read-only data.
    static constexpr const char* missions_folder = "data/missions";

    // In load order.
    mm_queue_owned<c_playlist> playlists;
    // Saved as the world's "missions_global"; its tracked fires are the forest fires already
    // reported to the scripts.
    mission_global_state mission_globals;
    // Folders of installed workshop items found by the last query, not yet examined.
    mm_queue<mm_string> workshop_pending;
    c_steam_ugc_query_handler workshop_query;
    // The folders of the addons wanted for this world.
    mm_queue<mm_string> names;
    // Set when the world's resources load.
    component_definition_library* components = nullptr;
    c_game_data* career = nullptr;

    // Replaces the list by the addons at the paths (a saved world, a reload of the scripts):
    // one of the game's own addons named with the read-only data's prefix loads from that
    // data by its relative folder, as a new world loads it; any other path is tried from the
    // user data folder, as an absolute folder, then from the read-only data. A path none of
    // them reads leaves no addon.
    void load_from_paths(mm_file_system& files, const mm_queue<mm_string>& paths);
    // Replaces the list by the wanted addons among the sub-folders of "data/missions" in the
    // user data folder, then in the read-only data, each in name order (a new world).
    void load_chosen(mm_file_system& files, const mm_queue<mm_string>& wanted);
    // Asks for the player's workshop items tagged "Mission" and "Environment Mod"; the
    // installed ones' "/playlist" folders go to `workshop_pending`. The query is in flight
    // while `workshop_query.query_handle` is not `no_query`.
    void start_workshop_query();
    bool workshop_query_running() const { return workshop_query.query_handle != c_steam_ugc_query_handler::no_query; }
    // Loads the pending workshop folders that are wanted, then empties the pending list.
    void load_workshop_results(mm_file_system& files);

    // Whether the path is one of `names`.
    bool is_wanted(const mm_string& path) const;

    // Once per world tick on the host: the workshop folders that came in, then the forest
    // fires: a reported fire none of whose trees burns any more is reported out and
    // forgotten, and a fire of more than 5 burning trees is reported once, at the middle of
    // its box. `files` null leaves the workshop folders waiting.
    void tick(mm_file_system* files, const forest_fire_list& fires, c_script_operators_base& operators);
};
