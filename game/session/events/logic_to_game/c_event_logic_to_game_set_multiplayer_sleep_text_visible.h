#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// Whether the sleep screen says that everyone must sleep before time runs faster.
class c_event_logic_to_game_set_multiplayer_sleep_text_visible : public event_logic_to_game_of_kind<13>
{
public:
    explicit c_event_logic_to_game_set_multiplayer_sleep_text_visible(bool visible_in) : visible(visible_in ? 1 : 0)
    {
    }

    uint8_t visible = 0;
};
