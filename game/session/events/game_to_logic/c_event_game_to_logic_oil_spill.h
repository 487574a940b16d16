#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: oil spilt where the camera is.
class c_event_game_to_logic_oil_spill : public event_game_to_logic_of_kind<63>
{
};
