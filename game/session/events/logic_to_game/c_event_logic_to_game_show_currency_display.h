#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// The money display comes up on the HUD. No payload.
class c_event_logic_to_game_show_currency_display : public event_logic_to_game_of_kind<6>
{
};
