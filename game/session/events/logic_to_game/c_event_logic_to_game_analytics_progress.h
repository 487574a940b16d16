#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// A step of the player's progress for the usage statistics; the main thread ignores it.
class c_event_logic_to_game_analytics_progress : public event_logic_to_game_of_kind<20>
{
public:
    explicit c_event_logic_to_game_analytics_progress(uint32_t value_in) : value(value_in) {}

    uint32_t value = 0;
};
