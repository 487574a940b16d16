#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// The map screen's view distance, in metres, which picks how much detail it shows.
class c_event_game_to_logic_set_map_lod : public event_game_to_logic_of_kind<6>
{
public:
    float view_distance = 0.0f;
};
