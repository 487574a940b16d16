#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The player list lays its rows out again; it shows the host's ticks per second.
class c_event_logic_to_game_refresh_player_list_ui : public event_logic_to_game_of_kind<58>
{
public:
    c_event_logic_to_game_refresh_player_list_ui() = default;
    explicit c_event_logic_to_game_refresh_player_list_ui(int32_t server_tick_rate_in)
        : server_tick_rate(server_tick_rate_in)
    {
    }

    int32_t server_tick_rate = 60;
};
