#pragma once

#include "engine/templates/mm_queue.h"
#include "game/app/game/vehicle_editor_microcontroller_services.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/resources/c_scene_renderer_service.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/states/game_state_services.h"
// The HUD and in-game menus the states reach through `services`.
#include "game/ui/c_game_state_hud_ui.h"
#include "game/ui/c_game_state_menus_ui.h"

#include <cstdint>
#include <memory>

class c_application_data;
class c_audio_environment_manager;
class c_event_logic_to_game_queue;
class c_game_state;
class c_resource_manager_deferred;
class c_scene;
class mm_platform;
class mm_resource_manager;

// The game states of a running game and what they share: the running-game application state
// fills `states` at load in index order (simulation, vehicle editor, character editor,
// spawning, mission editor) and shows `active_state`.
class game_state_set
{
public:
    // The switch every state's operations receive (with the vehicle editor's hand-over) and
    // the renderer's shared textures and meshes.
    struct shared_state : c_game_state_switch
    {
        c_render_shared_resources shared_resources;
    };

    game_state_set() = default;
    game_state_set(const game_state_set&) = delete;
    game_state_set& operator=(const game_state_set&) = delete;
    // Deletes the states, then the shared part goes.
    ~game_state_set();

    // Deletes the states now: their destructors give GPU objects back through the owner's
    // resource-event queues, so the owner calls this while those queues exist.
    void release_states();

    // Once, on the loading worker, after `states` is filled: the shared resources are
    // requested, then every state is created in index order with the same arguments.
    void create_states(mm_platform& platform, c_resource_manager_deferred& deferred_resources,
                       mm_resource_manager& resources, c_application_data& data,
                       c_audio_environment_manager& audio_environment, c_scene& scene,
                       c_event_logic_to_game_queue& logic_to_game);
    // The local player is placed anew (fast travel, its own respawn): the spawning screen
    // shows next. Asking again before the switch changes nothing.
    void request_spawning_state();

    // Owned.
    mm_queue<c_game_state*> states;
    c_game_state* active_state = nullptr;
    shared_state shared;
    // The renderer the states reach through `services`: it turns the session's world into
    // each frame's draw lists.
    c_scene_renderer_service renderer_service;
    // The HUD and the in-game menus the states reach through `services`: they make and drive
    // the widgets above the session.
    c_game_state_hud_ui hud_service;
    c_game_state_menus_ui menus_service;

    // The renderer, HUD and menus as the states reach them; the application state fills it.
    game_state_services services;
    // The vehicle editor's microcontroller sub-editor and drawing; made with the editor.
    std::unique_ptr<vehicle_editor_microcontroller_services> vehicle_editor_services;
};
