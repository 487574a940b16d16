#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// Whether the game settings hold the weather fixed rather than leaving it to the world, for
// the creative menu's selector.
class c_event_logic_to_game_set_override_weather : public event_logic_to_game_of_kind<8>
{
public:
    explicit c_event_logic_to_game_set_override_weather(bool override_on_in) : override_on(override_on_in ? 1 : 0) {}

    uint8_t override_on = 0;
};
