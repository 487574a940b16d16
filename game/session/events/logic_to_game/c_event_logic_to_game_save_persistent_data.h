#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// The player's settings file is to be written.
class c_event_logic_to_game_save_persistent_data : public event_logic_to_game_of_kind<16>
{
};
