/*
 * Joins the simulation state to its world and services in two steps. Construction stores addresses
 * of the resources and scene, which must outlive the state.
 */
#include "game/session/c_game_state_simulation.h"

#include "engine/platform/mm_platform.h"
#include "game/app/services/c_application_data.h"

c_game_state_simulation::c_game_state_simulation(c_resource_manager_deferred& deferred_resources,
                                                 mm_resource_manager& resources, c_scene& scene)
    : resource_manager_deferred(&deferred_resources), resource_manager(&resources), logic(&scene)
{
}

void c_game_state_simulation::create(mm_platform& platform, mm_resource_manager&, c_application_data& data,
                                     c_audio_environment_manager&, c_scene&,
                                     c_event_logic_to_game_queue& logic_to_game)
{
    application_data = &data;
    // Setup uses the deferred resources stored at construction, and takes the network from the
    // application data.
    logic.setup(platform, data.network, data, *resource_manager_deferred, logic_to_game);
}
