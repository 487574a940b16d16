#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Developer panel: every tree fire goes out.
class c_event_game_to_logic_debug_extinguish_all_trees : public event_game_to_logic_of_kind<46>
{
};
