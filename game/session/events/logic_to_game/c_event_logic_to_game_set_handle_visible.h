#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// Whether the release prompt of a hand's grip shows: handle 1 the right hand, 0 the left.
class c_event_logic_to_game_set_handle_visible : public event_logic_to_game_of_kind<48>
{
public:
    c_event_logic_to_game_set_handle_visible(int32_t handle_in, bool visible_in)
        : handle(handle_in), visible(visible_in ? 1 : 0)
    {
    }

    int32_t handle = 0;
    uint8_t visible = 0;
};
