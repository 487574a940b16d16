#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Sent by the network panel; the logic thread has nothing to do for it.
class c_event_game_to_logic_refresh_dev_network_ui : public event_game_to_logic_of_kind<35>
{
};
