#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The photo panel's own time of day, as a fraction of a day, and whether it is shown.
class c_event_game_to_logic_set_photo_mode_time_parameters : public event_game_to_logic_of_kind<9>
{
public:
    uint8_t override_time = 0;
    float time_of_day = 0.0f;
};
