#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// The player asked for a save under the default name.
class c_event_game_to_logic_save_scene : public event_game_to_logic_of_kind<2>
{
};
