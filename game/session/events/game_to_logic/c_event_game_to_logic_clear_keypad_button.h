#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// The keypad entry screen closed: no keypad block is open any more.
class c_event_game_to_logic_clear_keypad_button : public event_game_to_logic_of_kind<23>
{
};
