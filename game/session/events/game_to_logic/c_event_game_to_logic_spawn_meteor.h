#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: a meteor where the camera looks.
class c_event_game_to_logic_spawn_meteor : public event_game_to_logic_of_kind<18>
{
};
