#pragma once

#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// The photo panel's camera settings; its two slider values stay with the panel.
class c_event_game_to_logic_set_photo_mode_camera_parameters : public event_game_to_logic_of_kind<8>
{
public:
    float first_slider = 0.0f;
    float second_slider = 0.0f;
    uint8_t roll_with_player = 0;
    uint8_t render_player = 0;
};
