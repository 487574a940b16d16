#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Developer panel: a fish of a random species before the player.
class c_event_game_to_logic_debug_spawn_fish : public event_game_to_logic_of_kind<53>
{
};
