#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer panel: a sea animal of the kind and scale before the player.
class c_event_game_to_logic_debug_spawn_animal : public event_game_to_logic_of_kind<51>
{
public:
    int32_t animal_kind = 0;
    float scale = 0.0f;
};
