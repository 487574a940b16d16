#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// A rogue-mode run is over: the player died for good in single player.
class c_event_logic_to_game_rogue_mode_end : public event_logic_to_game_of_kind<44>
{
};
