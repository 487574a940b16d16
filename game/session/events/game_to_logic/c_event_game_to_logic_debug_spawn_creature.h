#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer panel: a creature at an offset from the point before the player.
class c_event_game_to_logic_debug_spawn_creature : public event_game_to_logic_of_kind<52>
{
public:
    int32_t creature_kind = 0;
    mm_vec3 offset;
    float value = 0.0f;
};
