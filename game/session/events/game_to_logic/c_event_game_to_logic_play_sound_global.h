#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// A sound of the bank played without a place (the map screen's clicks).
class c_event_game_to_logic_play_sound_global : public event_game_to_logic_of_kind<28>
{
public:
    int32_t sound_id = 0;
};
