#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// The cinematic camera flipped.
class c_event_game_to_logic_toggle_cinematic_camera : public event_game_to_logic_of_kind<14>
{
};
