#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The money and research points the HUD and the map show.
class c_event_logic_to_game_set_currency_display : public event_logic_to_game_of_kind<14>
{
public:
    c_event_logic_to_game_set_currency_display(int32_t money_in, int32_t research_points_in)
        : money(money_in), research_points(research_points_in)
    {
    }

    int32_t money = 0;
    int32_t research_points = 0;
};
