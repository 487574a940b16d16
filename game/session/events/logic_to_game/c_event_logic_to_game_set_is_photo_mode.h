#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// Photo mode started or ended: the main thread shows or hides its panel.
class c_event_logic_to_game_set_is_photo_mode : public event_logic_to_game_of_kind<28>
{
public:
    explicit c_event_logic_to_game_set_is_photo_mode(bool on) : photo_mode(on ? 1 : 0) {}

    uint8_t photo_mode = 0;
};
