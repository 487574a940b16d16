#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Developer panel: a snapshot of the physics world.
class c_event_game_to_logic_debug_physics_snapshot : public event_game_to_logic_of_kind<57>
{
};
