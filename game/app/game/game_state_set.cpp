#include "game/app/game/game_state_set.h"

#include "engine/platform/mm_platform.h"
#include "game/session/states/c_game_state.h"

game_state_set::~game_state_set()
{
    release_states();
}

void game_state_set::release_states()
{
    active_state = nullptr;
    // It holds the vehicle editor, and its design gives its previews back to the queues.
    vehicle_editor_services.reset();
    for (uint32_t i = 0; i < states.size(); ++i)
        delete states.get(i);
    states.clear();
}

void game_state_set::create_states(mm_platform& platform, c_resource_manager_deferred& deferred_resources,
                                   mm_resource_manager& resources, c_application_data& data,
                                   c_audio_environment_manager& audio_environment, c_scene& scene,
                                   c_event_logic_to_game_queue& logic_to_game)
{
    shared.shared_resources.load(deferred_resources, platform.file_system);
    // An entry is null while its state does not exist (an editor not built, a failed
    // allocation).
    for (uint32_t i = 0; i < states.size(); ++i)
        if (c_game_state* state = states.get(i))
            state->create(platform, resources, data, audio_environment, scene, logic_to_game);
}

void game_state_set::request_spawning_state()
{
    shared.requested = game_state_index_spawning;
}
