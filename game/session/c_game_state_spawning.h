#pragma once

#include "game/session/c_game_state.h"

class c_game_state_simulation;
class c_resource_manager_deferred;

// Where the local player chooses a place to appear, shown after a game loads. Its screen
// comes with the state's own work; until then it is an empty state the session can switch
// to, knowing the simulation it hands the player to.
class c_game_state_spawning : public c_game_state
{
public:
    c_game_state_spawning(c_resource_manager_deferred& deferred_resources_in, mm_resource_manager& resources_in,
                          c_scene& scene_in, c_game_state_simulation* simulation_in)
        : deferred_resources(&deferred_resources_in), resources(&resources_in), scene(&scene_in),
          simulation(simulation_in)
    {
    }

    c_resource_manager_deferred* deferred_resources;
    mm_resource_manager* resources;
    c_scene* scene;
    c_game_state_simulation* simulation;
};
