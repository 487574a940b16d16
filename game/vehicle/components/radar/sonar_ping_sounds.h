#pragma once

#include "engine/audio/c_audio_positional_sound.h"

// The two sounds of one sonar ping, played together and cross-faded by the listener's
// muffle: the long ping and the short one heard near the block. A new pair holds neither;
// dropping it lets both play out.
struct sonar_ping_sounds
{
    c_audio_positional_sound_handle ping;
    c_audio_positional_sound_handle ping_short;
};
