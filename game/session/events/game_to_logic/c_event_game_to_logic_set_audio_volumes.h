#pragma once

#include "game/session/events/c_event_game_to_logic.h"

// The volume settings, 0 to 1: master, effects, ambience, music and voice.
class c_event_game_to_logic_set_audio_volumes : public event_game_to_logic_of_kind<27>
{
public:
    float master = 0.0f;
    float effects = 0.0f;
    float ambience = 0.0f;
    float music = 0.0f;
    float voice = 0.0f;
};
