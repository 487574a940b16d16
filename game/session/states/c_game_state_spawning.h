#pragma once

#include "engine/ui/mm_ui.h"
#include "game/session/states/c_game_state.h"
#include "game/session/states/game_state_services.h"

#include <cstdint>

class c_game_state_simulation;
class c_resource_manager_deferred;
class c_ui_element_rectangle;
class mm_ui_element;

// The black "Spawning..." screen between loading or joining a world and playing it: it
// tells the host this peer waits to be placed, waits until the host has placed the player
// and the tiles around are live, settles the player characters' links and hands over to
// the simulation (or to the wardrobe while the player has no look of their own yet).
class c_game_state_spawning : public c_game_state
{
public:
    enum e_phase : int32_t
    {
        phase_waiting_for_host = 0,
        phase_host_ready = 1,
        phase_world_ready = 2,
        phase_done = 3,
    };
    // Updates after the host's report before the world may count as ready, so the first
    // streaming requests have gone out.
    static constexpr int32_t settle_updates = 30;
    // The text under the loading indicator.
    static constexpr uint32_t text_spawning = 411;

    c_game_state_spawning(c_resource_manager_deferred& deferred_resources_in, mm_resource_manager& resources_in,
                          c_scene& scene_in, c_game_state_simulation* simulation_in)
        : deferred_resources(&deferred_resources_in), resources(&resources_in), scene(&scene_in),
          simulation(simulation_in)
    {
    }
    ~c_game_state_spawning() override;

    // The black screen with the loading indicator (the HUD service's; none without it).
    void create(mm_platform& platform, mm_resource_manager& resources, c_application_data& data,
                c_audio_environment_manager& audio_environment, c_scene& scene,
                c_event_logic_to_game_queue& logic_to_game) override;
    void destroy_ui(mm_platform& platform, c_application_data& data) override;
    // Asks the host to place this peer and silences the ambient bed while the screen shows.
    void enter(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;
    // The ambient bed follows the world again.
    void leave(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;
    // Inside the logic tick: the client's streaming, then the phases.
    void update(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game_queue& logic_to_game) override;
    void render(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_game_state_renderer* renderer, c_event_game_to_logic_queue& game_to_logic) override;

    // The host reports the player placed: the first phase ends; later phases are kept.
    void notify_host_ready();

    c_resource_manager_deferred* deferred_resources;
    mm_resource_manager* resources;
    c_scene* scene;
    mm_ui ui;
    c_ui_element_rectangle* black_rectangle = nullptr;
    // Made by the HUD service; null without one.
    mm_ui_element* loading_icon = nullptr;
    c_game_state_simulation* simulation;
    int32_t countdown = 0;
    int32_t phase = phase_waiting_for_host;
    // The application state fills it before create; a null HUD makes no indicator.
    game_state_services services;

private:
    // Whether the tiles the player needs are live: the player's own tile (a client), then
    // every record of the layout.
    bool world_ready(bool hosting) const;
    uint8_t ui_created = 0;
};
