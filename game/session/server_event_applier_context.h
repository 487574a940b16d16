#pragma once

class c_application_data;
class c_event_logic_to_game_queue;
class c_game_state_switch;
class c_resource_manager_deferred;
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
    // The application's settings ("blood_level"); null: the defaults.
    const c_application_data* application = nullptr;
};
