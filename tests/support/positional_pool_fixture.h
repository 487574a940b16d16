#pragma once

#include "support/audio_test_support.h"

#include "engine/audio/c_audio_positional_manager.h"

#include <gtest/gtest.h>

#include <string>

// A positional pool over an opened audio system, with tones written on demand. Tones play
// at 24000 Hz, so a sound at pitch 1 advances 400 samples per update.
class positional_pool_fixture
{
public:
    static constexpr uint32_t tone_rate = 24000;

    positional_pool_fixture() { pool.init(f.audio); }

    // A loaded sound of that name (a WAVE file under "rom/") and length in frames.
    c_audio_sound tone(const std::string& name, uint32_t frames)
    {
        c_audio_sound sound;
        sound.file_name = mm_string(f.put_tone(name, frames, 1, tone_rate).c_str());
        sound.buffer = f.load(name);
        return sound;
    }

    // A plain one-shot or loop at a distance along x: ranges 5/30, gain 1, pitch 1,
    // priority 1, muffled under water.
    c_audio_positional_sound_handle play_at(const c_audio_sound& sound, double x, bool looping = true,
                                            float priority = 1.0f)
    {
        const double at[3] = {x, 0.0, 0.0};
        return pool.play_sound(sound, at, 5.0f, 30.0f, 1.0f, 1.0f, priority, looping, true);
    }

    static mm_audio_source* voice_of(const c_audio_positional_sound& sound) { return ::voice_of(sound.voice); }
    // The channel holding the sound, or -1.
    int32_t channel_of(const c_audio_positional_sound* sound) const
    {
        for (uint32_t c = 0; c < c_audio_positional_manager::channel_count; ++c)
            if (pool.channels[c].get() == sound)
                return int32_t(c);
        return -1;
    }
    uint32_t channels_used() const
    {
        uint32_t used = 0;
        for (const auto& c : pool.channels)
            used += c.get() != nullptr ? 1 : 0;
        return used;
    }

    audio_fixture f;
    c_audio_positional_manager pool;
};
