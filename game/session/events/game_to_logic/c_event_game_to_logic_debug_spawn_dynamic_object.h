#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer panel: an object of the kind before the player, turned by the angle.
class c_event_game_to_logic_debug_spawn_dynamic_object : public event_game_to_logic_of_kind<50>
{
public:
    int32_t object_type = 0;
    float angle = 0.0f;
};
