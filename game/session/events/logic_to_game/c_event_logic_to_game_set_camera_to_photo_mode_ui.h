#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// The photo camera starts from where the player's camera is.
class c_event_logic_to_game_set_camera_to_photo_mode_ui : public event_logic_to_game_of_kind<30>
{
};
