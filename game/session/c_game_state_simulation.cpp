#include "game/session/c_game_state_simulation.h"

c_game_state_simulation::c_game_state_simulation(c_resource_manager_deferred* deferred_resources,
                                                 mm_resource_manager* resources, c_scene* scene)
    : resource_manager_deferred(deferred_resources), resource_manager(resources), logic(scene)
{
}

void c_game_state_simulation::create(mm_platform&, mm_resource_manager&, c_application_data& data,
                                     c_audio_environment_manager&, c_scene&, c_event_logic_to_game_queue&)
{
    application_data = &data;
}
