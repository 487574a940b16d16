#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The local player's voice goes out (a raised radio) or stops.
class c_event_logic_to_game_set_voice_chat : public event_logic_to_game_of_kind<62>
{
public:
    explicit c_event_logic_to_game_set_voice_chat(uint8_t transmitting_in) : transmitting(transmitting_in) {}

    uint8_t transmitting = 0;
};
