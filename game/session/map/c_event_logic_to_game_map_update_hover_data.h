#pragma once

#include "game/session/events/c_event_logic_to_game.h"
#include "game/session/map/c_map_hover_data.h"

// The answer to the map screen's question of what lies under its cursor.
class c_event_logic_to_game_map_update_hover_data : public event_logic_to_game_of_kind<27>
{
public:
    explicit c_event_logic_to_game_map_update_hover_data(const c_map_hover_data& data_in) : data(data_in) {}

    c_map_hover_data data;
};
