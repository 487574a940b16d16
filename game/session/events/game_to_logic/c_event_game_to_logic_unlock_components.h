#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: every block type unlocked.
class c_event_game_to_logic_unlock_components : public event_game_to_logic_of_kind<37>
{
};
