#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The graphics setting's view distance, in metres.
class c_event_game_to_logic_set_view_distance : public event_game_to_logic_of_kind<32>
{
public:
    int32_t view_distance = 0;
};
