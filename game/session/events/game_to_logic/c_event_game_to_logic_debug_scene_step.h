#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// Developer panel: one step of the held world.
class c_event_game_to_logic_debug_scene_step : public event_game_to_logic_of_kind<42>
{
};
