#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: a rogue wave up-wind of the player.
class c_event_game_to_logic_spawn_rogue_wave : public event_game_to_logic_of_kind<15>
{
};
