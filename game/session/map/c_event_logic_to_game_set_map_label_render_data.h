#pragma once

#include "game/session/map/event_logic_to_game_map_render_data.h"

// Labels a script put on the map: the main thread appends the record's markers and label
// texts to its map picture.
class c_event_logic_to_game_set_map_label_render_data : public event_logic_to_game_map_render_data<51>
{
public:
    using event_logic_to_game_map_render_data::event_logic_to_game_map_render_data;
};
