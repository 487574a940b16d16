#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: a kraken in an empty cell near the player.
class c_event_game_to_logic_spawn_kraken : public event_game_to_logic_of_kind<21>
{
};
