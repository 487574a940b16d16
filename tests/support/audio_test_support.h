#pragma once

#include "engine/audio/mm_audio.h"
// The loopback device's entry points come with the extension prototypes.
#include "engine/audio/mm_audio_al.h"

#include <AL/alext.h>

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// A sine tone of 16-bit samples (interleaved copies for more channels).
inline std::vector<int16_t> test_tone(uint32_t frames, uint32_t channels, uint32_t rate, float hz = 440.0f)
{
    std::vector<int16_t> samples;
    samples.reserve(std::size_t(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i)
    {
        auto v = int16_t(std::lround(12000.0 * std::sin(6.283185307179586 * hz * i / rate)));
        for (uint32_t c = 0; c < channels; ++c)
            samples.push_back(v);
    }
    return samples;
}

// A property of a source as OpenAL holds it; -1 when it cannot be read.
inline ALint source_int(const mm_audio_source& s, ALenum what)
{
    ALint v = -1;
    alGetSourcei(s.source, what, &v);
    return v;
}

inline float source_float(const mm_audio_source& s, ALenum what)
{
    ALfloat v = -1.0f;
    alGetSourcef(s.source, what, &v);
    return v;
}

// The voice a handle still holds, or null once it ended.
inline mm_audio_source* voice_of(const mm_audio_voice_handle& h)
{
    return h.get() != nullptr ? h.get()->source : nullptr;
}

// Polls `done` (running `step` before each look) until it holds or a few seconds pass.
template <class Step, class Done>
bool test_wait_for(Step step, Done done, double seconds = 5.0)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;)
    {
        step();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// An opened audio system and a file system over a temporary data folder ("rom/" inside).
// With a rate above 0, the audio system runs on OpenAL's loopback device instead, in mono
// 16-bit at that rate: it mixes only when `render` asks, so play positions and levels are
// exact.
class audio_fixture
{
public:
    explicit audio_fixture(uint32_t loopback_rate = 0)
    {
        if (loopback_rate == 0)
        {
            audio.init();
            return;
        }
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                     ALC_FREQUENCY, ALCint(loopback_rate), 0};
        audio.init_with_device(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
    }

    // The next frames of the loopback device's mix.
    std::vector<int16_t> render(uint32_t frames)
    {
        std::vector<int16_t> out(frames);
        alcRenderSamplesSOFT(audio.device, out.data(), ALCsizei(frames));
        return out;
    }

    // A WAVE tone under "rom/", returning its path there.
    std::string put_tone(const std::string& name, uint32_t frames, uint32_t channels = 1, uint32_t rate = 44100)
    {
        test_write_file(folder.file("rom/" + name), test_wave_file(uint16_t(channels), rate, test_tone(frames, channels, rate)));
        return name;
    }

    mm_sound_buffer_handle load(const std::string& rom_name)
    {
        return audio_load_sound_buffer(files, mm_file_path(mm_file_root_rom, rom_name.c_str()));
    }

    test_temp_folder folder;
    test_scoped_env data_folder{"TIDEHOLLOW_DATA", folder.path()};
    mm_file_system files;
    mm_audio audio;
};
