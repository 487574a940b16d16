#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Developer panel: the tree nearest the camera catches fire.
class c_event_game_to_logic_debug_ignite_tree : public event_game_to_logic_of_kind<45>
{
};
