#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: the speed of every well head's drill.
class c_event_game_to_logic_set_drill_speed : public event_game_to_logic_of_kind<62>
{
public:
    float speed = 0.0f;
};
