#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The camera shakes: once for a blast (`additive` 1), or as the ground's steady tremor.
class c_event_logic_to_game_add_camera_shake : public event_logic_to_game_of_kind<34>
{
public:
    c_event_logic_to_game_add_camera_shake(float amount_in, uint8_t additive_in)
        : amount(amount_in), additive(additive_in)
    {
    }

    float amount = 0.0f;
    uint8_t additive = 0;
};
