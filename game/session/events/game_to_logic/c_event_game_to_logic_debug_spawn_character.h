#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// Developer panel: a character before the player.
class c_event_game_to_logic_debug_spawn_character : public event_game_to_logic_of_kind<49>
{
public:
    uint8_t flag = 0;
    int32_t outfit = 0;
    int32_t equipment = 0;
};
