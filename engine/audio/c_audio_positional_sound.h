#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/audio/mm_audio_source.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

class mm_audio;
class c_audio_positional_manager_base;

// A sound played at a place in the world through the positional channel pool; shared by
// the pool and its callers' handles. Holders change position, gain and rate in place; the
// pool reads them at its next update.
class c_audio_positional_sound
{
public:
    c_audio_sound sound;
    double position[3] = {0.0, 0.0, 0.0}; // world position
    float range_inner = 0.0f;             // metres; full gain within
    float range_outer = 0.0f;             // metres; silent beyond
    float gain = 0.0f;                    // 0 to 1
    uint32_t rate = 0;                    // samples per second
    float priority = 0.0f;                // weight of the audibility
    uint8_t looping = 0;
    uint32_t play_position = 0; // samples played so far
    uint32_t length = 0;        // sample frames; 0 when the file did not load
    uint8_t has_channel = 0;
    float audibility = 0.0f;         // recomputed by every update of the pool
    uint8_t underwater_affected = 0; // follows the muffle of the audio effects
    mm_audio* audio = nullptr;
    mm_audio_voice_handle voice; // empty until it first gets a channel

    // Stops the sound's voice, if it still has it, with its pitch, filter and send reset,
    // and takes the sound off its channel. A voice taken for another sound since is left
    // alone.
    void stop();

    // The buffer's sample rate times the pitch, truncated. A pitch that is not a finite
    // number above 0 gives 0, a product beyond 32 bits the largest rate; 0 without a buffer.
    static uint32_t rate_for_pitch(const c_audio_sound& sound, float pitch);
    // Sets the rate from a pitch, as rate_for_pitch does for this record's sound.
    void set_pitch(float pitch) { rate = rate_for_pitch(sound, pitch); }
    // The pitch the rate stands for: rate / sample rate (0 without a buffer).
    float pitch() const;

    // The share of the sound played so far; past 1 for a sound of no length, which ends at
    // once.
    float played_fraction() const;
    // True once the whole sound has played (the pool ends a one-shot there), or at once
    // for a sound of no length.
    bool played_to_end() const { return play_position >= length; }
};

// A caller's share of a positional sound and the pool that plays it. Letting go of a
// handle never stops the sound.
class c_audio_positional_sound_handle
{
public:
    mm_shared_data<c_audio_positional_sound> sound;
    c_audio_positional_manager_base* pool = nullptr;

    // Shares the other's sound and pool.
    void assign(const c_audio_positional_sound_handle& other)
    {
        sound.assign(other.sound);
        pool = other.pool;
    }
    // Drops this handle's reference; the last one frees the record. The sound plays on.
    void release() { sound.release(); }
    // The usual way to let go of a controlled sound: when the handle has a pool, the sound
    // is taken out of it (stopping it), the reference dropped and the pool forgotten.
    void remove_and_release();

    bool holds_sound() const { return sound.get() != nullptr; }
    // True when the handle holds a sound of exactly this file name.
    bool holds_file(const mm_string& file_name) const;
    c_audio_positional_sound* get() const { return sound.get(); }

    // The file name of the sound held; empty when the handle holds none.
    mm_string get_name() const;
};
