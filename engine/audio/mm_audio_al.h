#pragma once

// OpenAL with the EFX entry points, for the audio system's own sources only.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include "engine/audio/mm_audio_source.h"

// The OpenAL name of a buffer handle, 0 for an empty handle.
inline ALuint audio_buffer_name(const mm_sound_buffer_handle& handle)
{
    const mm_sound_buffer* buffer = handle.get();
    return buffer != nullptr ? ALuint(buffer->buffer) : 0;
}

inline ALint audio_source_state(const mm_audio_source& source)
{
    ALint state = AL_STOPPED;
    alGetSourcei(source.source, AL_SOURCE_STATE, &state);
    alGetError();
    return state;
}

// Stops a source and empties its buffer queue, so that every buffer it held may be
// deleted.
inline void audio_source_stop_and_clear(mm_audio_source& source)
{
    alSourceStop(source.source);
    alSourcei(source.source, AL_BUFFER, 0);
    alGetError();
}

// Queues a buffer on a source; false when it has no data or OpenAL refuses it.
inline bool audio_source_queue(mm_audio_source& source, const mm_sound_buffer_handle& handle)
{
    ALuint name = audio_buffer_name(handle);
    if (name == 0)
        return false;
    alGetError();
    alSourceQueueBuffers(source.source, 1, &name);
    return alGetError() == AL_NO_ERROR;
}

// An emitter source given up: stopped, emptied, and its emitter no longer linked to it.
void audio_free_emitter_source(mm_audio_source& source);
// A stream source given up: stopped, emptied, and its stream detached.
void audio_free_stream_source(mm_audio_source& source);
