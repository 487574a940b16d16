#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/audio/mm_audio_source.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

class mm_audio;
class c_audio_positional_manager_base;

// A sound played at a place in the world through the positional channel pool; shared by
// the pool and its callers' handles.
class c_audio_positional_sound
{
public:
    c_audio_sound sound;
    double position[3] = {0.0, 0.0, 0.0}; // world position
    uint8_t has_channel = 0;
    uint8_t underwater_affected = 0; // follows the muffle of the audio effects
    mm_audio* audio = nullptr;
    mm_audio_voice_handle voice; // empty until it first gets a channel

    // Stops the sound's voice, if it still has it, with its pitch, filter and send reset,
    // and takes the sound off its channel. A voice taken for another sound since is left
    // alone.
    void stop();
};

// A caller's share of a positional sound and the pool that plays it. Letting go of a
// handle never stops the sound.
class c_audio_positional_sound_handle
{
public:
    mm_shared_data<c_audio_positional_sound> sound;
    c_audio_positional_manager_base* pool = nullptr;

    // The file name of the sound held; empty when the handle holds none.
    mm_string get_name() const;
};
