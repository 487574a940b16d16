#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: every radiation source gone, here and on the host.
class c_event_game_to_logic_clear_radiation : public event_game_to_logic_of_kind<60>
{
};
