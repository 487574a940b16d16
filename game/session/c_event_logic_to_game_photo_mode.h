#pragma once

#include "game/session/c_event_logic_to_game.h"

#include <cstdint>

// Photo mode started or ended: the main thread shows or hides its panel.
class c_event_logic_to_game_set_is_photo_mode : public event_logic_to_game_of_kind<28>
{
public:
    explicit c_event_logic_to_game_set_is_photo_mode(bool on) : photo_mode(on ? 1 : 0) {}

    uint8_t photo_mode = 0;
};

// The panel's sliders go back to a field of view and a time of day (a fraction of a day).
class c_event_logic_to_game_reset_photo_mode_ui : public event_logic_to_game_of_kind<29>
{
public:
    c_event_logic_to_game_reset_photo_mode_ui(float field_of_view_in, float time_of_day_in)
        : field_of_view(field_of_view_in), time_of_day(time_of_day_in)
    {
    }

    float field_of_view = 0.0f;
    float time_of_day = 0.0f;
};

// The photo camera starts from where the player's camera is.
class c_event_logic_to_game_set_camera_to_photo_mode_ui : public event_logic_to_game_of_kind<30>
{
};
