#pragma once

#include "game/session/c_game_state.h"
#include "game/session/c_game_state_logic.h"
#include "game/session/interactable_tooltip_data.h"

#include <atomic>
#include <cstdint>

class c_resource_manager_deferred;

// The world as played: the game state shown while the player walks, drives, sails and
// flies. It owns the session logic, through which alone it reaches the world.
class c_game_state_simulation : public c_game_state
{
public:
    // Texture and atlas requests go through the deferred manager: create runs on the loading
    // worker, which may not touch the GPU.
    c_game_state_simulation(c_resource_manager_deferred& deferred_resources, mm_resource_manager& resources,
                            c_scene& scene);

    // Sets the session logic up for the game the application data describes: a new, saved or
    // benchmark world.
    void create(mm_platform& platform, mm_resource_manager& resources, c_application_data& data,
                c_audio_environment_manager& audio_environment, c_scene& scene,
                c_event_logic_to_game_queue& logic_to_game) override;

    c_resource_manager_deferred* resource_manager_deferred = nullptr;
    mm_resource_manager* resource_manager = nullptr;
    c_application_data* application_data = nullptr;
    c_game_state_logic logic;
    // The last tooltip the logic sent.
    interactable_tooltip_data interactable_tooltip;

    // Kept by the application state's logic tick: the server's measured tick rate for the
    // HUD, and the player list's request for a refresh, cleared by the main thread when
    // the refresh arrives.
    std::atomic<uint32_t> measured_tick_rate{60};
    std::atomic<bool> player_list_refresh_requested{false};
};
