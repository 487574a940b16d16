#pragma once

#include "game/session/c_game_state.h"

class c_resource_manager_deferred;

// The character's look edited at a mirror or wardrobe. Its screen and camera come with
// the state's own work; until then it is an empty state the session can switch to.
class c_game_state_character_editor : public c_game_state
{
public:
    c_game_state_character_editor(c_resource_manager_deferred& deferred_resources_in, mm_resource_manager& resources_in,
                                  c_scene& scene_in)
        : deferred_resources(&deferred_resources_in), resources(&resources_in), scene(&scene_in)
    {
    }

    c_resource_manager_deferred* deferred_resources;
    mm_resource_manager* resources;
    c_scene* scene;
};
