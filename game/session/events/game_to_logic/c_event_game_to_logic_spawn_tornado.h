#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: a tornado where the camera looks.
class c_event_game_to_logic_spawn_tornado : public event_game_to_logic_of_kind<17>
{
};
