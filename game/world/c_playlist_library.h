#pragma once

#include "engine/net/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/c_playlist.h"
#include "game/world/mission_global_state.h"

#include <cstdint>

class c_game_data;
class component_definition_library;

// The addons a world can run: those installed with the game, the player's own and the
// subscribed ones, with the missions' world-wide state they share.
class c_playlist_library
{
public:
    mm_queue_owned<c_playlist> installed_playlists;
    mm_queue_owned<c_playlist> local_playlists;
    mm_queue<uint64_t> subscribed_items;
    c_steam_ugc_query_handler workshop_query;
    // Saved as the world's "missions_global".
    mission_global_state mission_globals;
    // Set when the world's resources load.
    component_definition_library* components = nullptr;
    c_game_data* career = nullptr;
};
