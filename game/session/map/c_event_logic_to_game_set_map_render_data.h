#pragma once

#include "game/session/map/event_logic_to_game_map_render_data.h"

// The map's whole picture anew: the main thread's map takes the record and the old one goes.
class c_event_logic_to_game_set_map_render_data : public event_logic_to_game_map_render_data<50>
{
public:
    using event_logic_to_game_map_render_data::event_logic_to_game_map_render_data;
};
