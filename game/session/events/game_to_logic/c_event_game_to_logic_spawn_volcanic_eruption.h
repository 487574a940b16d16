#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Creative menu: an eruption near the camera.
class c_event_game_to_logic_spawn_volcanic_eruption : public event_game_to_logic_of_kind<19>
{
};
