#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The graphics setting's tree quality (1 low, 2 medium, 3 high).
class c_event_game_to_logic_set_tree_quality : public event_game_to_logic_of_kind<33>
{
public:
    int32_t quality = 0;
};
