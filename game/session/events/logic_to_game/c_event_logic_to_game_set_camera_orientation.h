#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// The player's camera turns to a heading and a pitch (radians), as a respawn or a teleport
// left the character.
class c_event_logic_to_game_set_camera_orientation : public event_logic_to_game_of_kind<33>
{
public:
    c_event_logic_to_game_set_camera_orientation(float yaw_in, float pitch_in) : yaw(yaw_in), pitch(pitch_in) {}

    float yaw = 0.0f;
    float pitch = 0.0f;
};
