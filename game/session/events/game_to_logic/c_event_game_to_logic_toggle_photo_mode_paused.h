#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Photo mode's freeze of the world flipped.
class c_event_game_to_logic_toggle_photo_mode_paused : public event_game_to_logic_of_kind<11>
{
};
