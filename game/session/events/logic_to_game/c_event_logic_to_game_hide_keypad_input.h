#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// The keypad's number entry closes on the main thread: the block it was open on is gone or
// out of reach. No payload.
class c_event_logic_to_game_hide_keypad_input : public event_logic_to_game_of_kind<36>
{
};
