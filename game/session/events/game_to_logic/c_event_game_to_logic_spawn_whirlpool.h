#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: a whirlpool at sea ahead of the camera.
class c_event_game_to_logic_spawn_whirlpool : public event_game_to_logic_of_kind<16>
{
};
