#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The graphics setting's monitor quality.
class c_event_game_to_logic_set_monitor_quality : public event_game_to_logic_of_kind<34>
{
public:
    int32_t quality = 0;
};
