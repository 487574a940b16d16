#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: every island unlocked and bought.
class c_event_game_to_logic_unlock_islands : public event_game_to_logic_of_kind<36>
{
};
