#pragma once

#include "engine/audio/audio_tile_entry.h"
#include "engine/audio/mm_sound_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

struct mm_audio_source;

// Audio a stream keeps queued beyond the play position: 10 s of 44.1 kHz 16-bit stereo.
constexpr uint32_t mm_sound_stream_ahead_bytes = 1764000;

struct mm_sound_stream_chunk
{
    uint32_t index = 0;
    mm_sound_buffer_handle buffer;
};

// Fade states of a stream.
constexpr int32_t mm_sound_stream_fading_in = 0;
constexpr int32_t mm_sound_stream_playing = 1;
constexpr int32_t mm_sound_stream_fading_out = 2;

// A long sound played as a numbered sequence of chunk files, with fades and looping. The
// owner keeps one reference and the stream source playing it another; the owner ends it
// by setting stop_requested under the audio lock and learns from `active` that it ended.
struct mm_sound_stream
{
    mm_queue<mm_sound_stream_chunk> queued; // chunks queued on the source
    mm_audio_source* source = nullptr;
    mm_queue<audio_tile_entry> chunks;
    uint32_t current = 0;
    uint32_t root = mm_file_root_rom;
    float fade_time = 0.0f;
    float fade_level = 0.0f;
    float volume = 0.0f;
    uint8_t loop = 0;
    int32_t fade_state = mm_sound_stream_playing;
    uint8_t stop_requested = 0;
    uint8_t active = 1;

    bool has_queued(uint32_t index) const;
};

using mm_sound_stream_handle = mm_shared_data<mm_sound_stream>;

inline void audio_release_stream(mm_sound_stream_handle& handle)
{
    handle.release();
}

// Parts a stream from the source whose owner handle this is: the stream has no source and
// is no longer active, and the source's reference is dropped.
void audio_detach_stream(mm_sound_stream_handle& owner);
