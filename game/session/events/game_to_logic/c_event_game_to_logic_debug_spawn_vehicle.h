#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer panel: a vehicle before the player, from a vehicle file (mode 1) or by the
// name the host knows it by (any other mode).
class c_event_game_to_logic_debug_spawn_vehicle : public event_game_to_logic_of_kind<48>
{
public:
    mm_string text;
    int32_t mode = 0;
};
