#pragma once

#include <cstdint>

class c_application_data;
class c_event_logic_to_game_queue;
class c_game_state_switch;
class c_resource_manager_deferred;
class mm_file_system;
class mm_network_api;
class mm_resource_manager;

// What every applier of the server's events may need besides the event: the multiplayer
// session (players, joined peers, this process's own peer id, the outgoing requests), the
// queue to the main thread, the game-state switch, the resource services of appliers that
// load render resources, and the application's settings. Every applier runs on the logic
// thread.
struct server_event_applier_context
{
    mm_network_api* session = nullptr;
    c_event_logic_to_game_queue* logic_to_game = nullptr;
    c_game_state_switch* game_state_switch = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    mm_resource_manager* resource_manager = nullptr;
    // The files a rebuilt character's rigs are read from; without them no rig is reloaded.
    mm_file_system* files = nullptr;
    // The player's settings: the blood level of the hit effects and the key hints of rebuilt
    // labels; null reads as the defaults.
    const c_application_data* application = nullptr;
    // The game state's data-label level of labels an applier rebuilds (0: no labels).
    int32_t label_level = 0;
};
