#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: a megalodon in an empty cell near the player.
class c_event_game_to_logic_spawn_megalodon : public event_game_to_logic_of_kind<20>
{
};
