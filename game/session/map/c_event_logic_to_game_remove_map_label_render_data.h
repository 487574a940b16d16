#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// A script's map label goes, with the marker at its place.
class c_event_logic_to_game_remove_map_label_render_data : public event_logic_to_game_of_kind<52>
{
public:
    explicit c_event_logic_to_game_remove_map_label_render_data(int32_t label_id_in) : label_id(label_id_in) {}

    int32_t label_id = 0;
};
