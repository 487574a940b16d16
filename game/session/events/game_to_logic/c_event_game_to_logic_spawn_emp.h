#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: an electromagnetic pulse at the player.
class c_event_game_to_logic_spawn_emp : public event_game_to_logic_of_kind<54>
{
};
