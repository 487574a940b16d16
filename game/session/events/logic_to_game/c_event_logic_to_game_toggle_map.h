#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// The map screen opens, or closes when open. No payload.
class c_event_logic_to_game_toggle_map : public event_logic_to_game_of_kind<39>
{
};
