#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Developer panel: the particle effects read again.
class c_event_game_to_logic_debug_reload_particles : public event_game_to_logic_of_kind<43>
{
};
