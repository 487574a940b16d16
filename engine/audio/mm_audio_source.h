#pragma once

#include "engine/audio/mm_sound_buffer.h"
#include "engine/audio/mm_sound_emitter.h"
#include "engine/audio/mm_sound_stream.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

struct mm_audio_source;

// A caller's link to the voice that plays its sound; the source becomes null when the
// voice ends or is taken for another sound.
struct mm_audio_voice_ref
{
    mm_audio_source* source = nullptr;
};

using mm_audio_voice_handle = mm_shared_data<mm_audio_voice_ref>;

// One OpenAL source of the audio system. What uses it is held by the field of its group:
// a voice by its reference, a stream source by a counted stream handle, an emitter source
// by a plain pointer (the audio system's emitter list keeps the emitter alive, so that
// an emitter whose creator let go is seen as unused even while it plays).
struct mm_audio_source
{
    uint32_t source = 0;
    float gain = 1.0f;
    mm_sound_buffer_handle buffer; // the buffer the source plays first
    float* group_gain = nullptr;
    mm_audio_voice_handle voice;
    mm_sound_stream_handle stream;
    mm_sound_emitter* emitter = nullptr;
    uint8_t playing = 0;
};

// Own gain = gain; OpenAL gets group gain x gain, the loop flag, and starts playing.
void mm_audio_source_play(mm_audio_source& source, float gain, bool loop);
