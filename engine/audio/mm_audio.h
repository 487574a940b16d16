#pragma once

#include "engine/audio/mm_audio_source.h"
#include "engine/audio/mm_sound_buffer.h"
#include "engine/audio/mm_sound_emitter.h"
#include "engine/audio/mm_sound_stream.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/templates/mm_queue.h"

#include <AL/alc.h>

#include <cstdint>

// Keeps the audio libraries' own error lines off the terminal unless the user set
// ALSOFT_LOGLEVEL: OpenAL-soft's through its log level 0, ALSA's through its error
// handler. Without a sound device they would print on every start; mm_audio::init logs
// one line of its own instead. Call before any thread starts and before the first OpenAL
// call, which reads the level.
void audio_quiet_device_library();

// The engine's OpenAL layer: the default output device, a fixed set of 31 sources in four
// groups (24 voices, one positional source, 2 stream sources, 4 emitter sources), the EFX
// objects the game's sound layer tunes, and the per-frame update.
//
// Without an audio device every operation is a silent no-op and the game runs on.
class mm_audio
{
public:
    static constexpr uint32_t voice_count = 24;
    static constexpr uint32_t stream_source_count = 2;
    static constexpr uint32_t emitter_source_count = 4;
    // Only this many emitters, those of highest priority, hold a source.
    static constexpr uint32_t emitters_heard = 4;

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    float voice_gain = 1.0f;
    mm_audio_source voices[voice_count];
    float positional_gain = 1.0f;
    // Made with the others but never played: nothing in the game places positional sounds.
    mm_audio_source positional_source;
    float stream_gain = 1.0f;
    mm_audio_source stream_sources[stream_source_count];
    float emitter_gain = 1.0f;
    mm_audio_source emitter_sources[emitter_source_count];
    mm_queue<mm_sound_emitter_handle> emitters;
    float listener_position[3] = {0.0f, 0.0f, 0.0f};
    uint64_t last_update = 0;
    uint32_t reverb_slot = 0;
    uint32_t reverb_effect = 0;
    uint32_t reverb_effect_type = 1;
    uint32_t lowpass_filter = 0;
    uint32_t lowpass_filter_type = 1;
    uint32_t equalizer_slot = 0;
    uint32_t equalizer_effect = 0;
    uint32_t equalizer_effect_type = 12;
    uint32_t distortion_slot = 0;
    uint32_t distortion_effect = 0;
    uint32_t distortion_effect_type = 3;
    mm_ticket_lock lock;

    mm_audio();
    // Shuts down first when that has not been done.
    ~mm_audio();
    mm_audio(const mm_audio&) = delete;
    mm_audio& operator=(const mm_audio&) = delete;

    // Opens the default device with four auxiliary sends, makes the context current and
    // creates the sources and EFX objects. Takes the lock. Without a device, or when its
    // context cannot be made, logs one line saying that sound is off and why.
    void init();
    // The same on a device the caller opened (OpenAL's loopback device, for one), which
    // the audio system owns from then on, even when it is refused; `attributes` (pairs,
    // ended by 0; may be null) go into the context's list after the sends.
    void init_with_device(ALCdevice* opened, const ALCint* attributes);
    // Stops and deletes the sources, releases what they hold, and closes context and
    // device. Emitters and streams that callers still hold lose their sources.
    void shutdown();

    // Plays a sound on a free voice (else one playing the same buffer, else voice 0) and
    // gives the caller a reference to it; empty without a device. Takes the lock.
    void play_voice(const mm_sound_buffer_handle& sound, float gain, bool loop, mm_audio_voice_handle& out);
    // A voice given up: stopped, its buffer detached and its reference cleared, so its
    // holder sees it ended. The caller holds the lock.
    void end_voice_unlocked(mm_audio_source& voice);
    // Places the listener; a zero direction counts as (1, 0, 0). Takes the lock.
    void set_listener(float px, float py, float pz, float fx, float fy, float fz, float ux, float uy, float uz);
    // The per-frame update: ends finished voices and runs update() with the time since the
    // previous call (at most 1 s). Takes the lock.
    void update_voices(mm_file_system& files);
    // Emitters and streams for one frame of dt seconds. The caller holds the lock.
    void update(float dt, const float listener[3], mm_file_system& files);

    // A new emitter, listed for the updates. create_emitter takes the lock.
    void create_emitter(mm_sound_emitter_handle& out);
    void create_emitter_unlocked(mm_sound_emitter_handle& out);

    // Starts a stream from its index file (an "audio_tile" list under "rom/") at a byte
    // offset into the whole sound, on a free stream source (else stream source 0). A
    // stream without chunks (a missing or empty index), or started without a device, is
    // handed back ended (active 0). The caller holds the lock.
    void play_tile_stream(mm_file_system& files, const mm_string& index_path, uint32_t start_offset,
                          float fade_time, float volume, bool loop, mm_sound_stream_handle& out);

private:
    void update_emitters(const float listener[3]);
    void update_streams(float dt, mm_file_system& files);
    void end_stopped_sources();
    void release_unused_emitters();
};
