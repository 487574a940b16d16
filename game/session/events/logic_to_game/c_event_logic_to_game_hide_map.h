#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// Closes the map screen.
class c_event_logic_to_game_hide_map : public event_logic_to_game_of_kind<41>
{
};
