#pragma once

#include "engine/audio/mm_sound_buffer.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

struct mm_audio_source;

// Only emitters with more than this many bytes pending are given a source.
constexpr uint32_t mm_sound_emitter_start_bytes = 4096;
// Pending audio beyond this (4 s of 48 kHz 16-bit mono) is dropped, oldest first, so a
// peer that sends faster than the emitter plays cannot grow it without bound.
constexpr uint32_t mm_sound_emitter_max_pending_bytes = 4 * 48000 * 2;

// A positioned sound fed with blocks of 16-bit mono PCM (voice chat). The audio system's
// emitter list holds one reference and the creator the others; the audio system frees it
// at the first update after the creator let go.
struct mm_sound_emitter
{
    mm_queue<mm_sound_buffer_handle> pending; // blocks not yet given to a source
    mm_queue<mm_sound_buffer_handle> queued;  // blocks queued on the source, oldest first
    mm_audio_source* source = nullptr;
    double position[3] = {0.0, 0.0, 0.0};
    float range = 15.0f;
    float priority = 0.0f;
    uint8_t user_byte = 0;
    int32_t user_integer = 0;
    // Written from each voice message: the voice comes over a radio, and how much it
    // crackles (the audio effects read both).
    uint8_t radio = 0;
    float distortion = 0.0f;

    mm_sound_emitter() = default;
    ~mm_sound_emitter();
    mm_sound_emitter(const mm_sound_emitter&) = delete;
    mm_sound_emitter& operator=(const mm_sound_emitter&) = delete;

    bool has_over_4096_bytes() const;

    // The caller holds the audio lock for these. Nothing happens for an empty handle.
    // A block is refused when it is empty or longer than the pending limit.
    static void queue_pcm(const mm_shared_data<mm_sound_emitter>& handle, const void* bytes, uint32_t byte_count,
                          uint32_t rate);
    static void set_position(const mm_shared_data<mm_sound_emitter>& handle, double x, double y, double z);
    static void set_user_values(const mm_shared_data<mm_sound_emitter>& handle, uint8_t byte, int32_t integer);
    // Only while the emitter holds a source; otherwise nothing is stored.
    static void set_volume(const mm_shared_data<mm_sound_emitter>& handle, float volume);
};

using mm_sound_emitter_handle = mm_shared_data<mm_sound_emitter>;

inline void audio_release_emitter(mm_sound_emitter_handle& handle)
{
    handle.release();
}
