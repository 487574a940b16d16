#pragma once

#include "engine/audio/c_audio_music.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio_source.h"

#include <cstdint>

class mm_audio;

// The game's front to sound: owns a sound bank, points at the process-wide music, holds
// the master volume and plays sounds without a place in the world (interface clicks,
// previews, ambient loops) on the audio system's voices. The world and the main menu own
// one each.
//
// Play operations may come from the main thread and the logic thread; each OpenAL step
// takes the audio lock.
class c_audio_manager
{
public:
    mm_audio* audio = nullptr; // set when the owner loads
    bool muted = false;        // while set, the voices' master gain is 0
    float master_gain = 0.0f;  // as last given to set_master_gain
    c_audio_music* music = nullptr;
    c_audio_sound_bank bank;
    // Ambient loops playing: raised by the environment audio, lowered as they stop.
    uint32_t active_environment_loops = 0;

    c_audio_manager();
    c_audio_manager(const c_audio_manager&) = delete;
    c_audio_manager& operator=(const c_audio_manager&) = delete;

    // The owner's load: fills the bank, takes the audio system, and makes distances fade
    // linearly. The master volume is stored; set_master_gain applies it.
    void load(mm_audio& audio_system, mm_file_system& files, float master_volume);
    // The owner's unload: the slots let go of their buffers.
    void unload() { bank.release_buffers(); }

    // Plays the sound of a sound id, with the pitch clamped to 0 to 4 and the gain to 0 to
    // 1. An empty slot still takes a voice and plays nothing; an id above the table
    // plays nothing and takes no voice. Empty handle when nothing plays.
    mm_audio_voice_handle play_sound(uint32_t sound_id, bool loop, float pitch, float gain = 1.0f);
    // Plays a sound once at pitch 1; nothing without a buffer.
    mm_audio_voice_handle play_sound_buffer(const c_audio_sound& sound, float gain = 1.0f);
    // Plays the file of that name once (the bank loads it on first use), pitch clamped to 0
    // to 4 and gain to 0 to 1; nothing without a buffer.
    mm_audio_voice_handle play_sound_by_name(mm_file_system& files, const mm_string& file_name, float gain,
                                             float pitch);
    // Stores the master volume and applies it (0 while muted, clamped to 0 to 1) to every
    // voice: each voice's volume and the voices' base gain become that value, so a voice
    // sounds at its square; sounds started later sound at it times their own gain.
    void set_master_gain(float gain);
    // Stops the handle's voice, if it still plays the handle's sound, and lets the handle go.
    void stop_voice(mm_audio_voice_handle& voice);
    // The handle's voice plays on at the gain (clamped to 0 to 1); nothing once it has ended.
    void set_voice_gain(const mm_audio_voice_handle& voice, float gain);
    // Whether the handle's voice still plays the handle's sound.
    static bool voice_is_live(const mm_audio_voice_handle& voice)
    {
        return voice.get() != nullptr && voice.get()->source != nullptr;
    }

private:
    mm_audio_voice_handle play_on_voice(const mm_sound_buffer_handle& buffer, bool loop, float pitch, float gain);
};
