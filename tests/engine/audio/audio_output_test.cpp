#include "support/audio_test_support.h"

#include "support/kept_log.h"
#include "support/wave_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

// OpenAL reads its backend and configuration once per process, so these tests run their
// audio in a fresh child process (a death test in the "threadsafe" style re-runs the test
// there) with the environment they need. The child finds the parent's folder through an
// environment variable and reports through its exit code.

namespace
{

constexpr const char* folder_variable = "TIDEHOLLOW_TEST_AUDIO_FOLDER";

// The parent's folder: made and named in the environment by the parent, inherited by the
// child.
class shared_folder
{
public:
    shared_folder()
    {
        if (const char* inherited = std::getenv(folder_variable))
        {
            m_path = inherited;
            return;
        }
        m_temp = std::make_unique<test_temp_folder>();
        m_path = m_temp->path();
        m_named.emplace(folder_variable, m_path);
    }

    bool is_parent() const { return m_temp != nullptr; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::unique_ptr<test_temp_folder> m_temp;
    std::string m_path;
    std::optional<test_scoped_env> m_named;
};

// Plays rom/tone.wav on a voice until it ends, then closes the device so that the wave
// backend finishes its file. Exit codes: 0 done, 2 no device, 3 the voice never ended.
int play_tone_to_the_end(const std::string& data_folder)
{
    setenv("TIDEHOLLOW_DATA", data_folder.c_str(), 1);
    mm_file_system files;
    mm_audio audio;
    audio.init();
    if (audio.context == nullptr)
        return 2;
    mm_sound_buffer_handle tone = audio_load_sound_buffer(files, mm_file_path(mm_file_root_rom, "tone.wav"));
    mm_audio_voice_handle voice;
    audio.play_voice(tone, 1.0f, false, voice);
    bool ended = test_wait_for([&] { audio.update_voices(files); },
                               [&] { return voice.get() == nullptr || voice.get()->source == nullptr; });
    audio.shutdown();
    return ended ? 0 : 3;
}

// Every operation without a device. Exit codes: 0 all quiet, else the first surprise.
int use_audio_without_a_device(const std::string& data_folder)
{
    setenv("TIDEHOLLOW_DATA", data_folder.c_str(), 1);
    mm_file_system files;
    mm_audio audio;
    test_kept_log log;
    audio.init();
    if (audio.device != nullptr || audio.context != nullptr)
        return 2;
    // One line says that sound is off and why.
    if (log.lines.size() != 1 || log.count("Sound is off: no audio output device could be opened") != 1)
        return 8;
    mm_sound_buffer_handle tone = audio_load_sound_buffer(files, mm_file_path(mm_file_root_rom, "tone.wav"));
    if (tone.get()->buffer != 0 || tone.get()->owned != 0)
        return 3;
    mm_audio_voice_handle voice;
    audio.play_voice(tone, 1.0f, true, voice);
    if (voice.get() != nullptr)
        return 4;
    audio.set_listener(1, 2, 3, 0, 0, 1, 0, 1, 0);

    mm_sound_emitter_handle emitter;
    audio.create_emitter(emitter);
    std::vector<int16_t> pcm = test_tone(22050, 1, 22050);
    mm_sound_emitter::queue_pcm(emitter, pcm.data(), uint32_t(pcm.size() * 2), 22050);
    mm_sound_emitter::set_volume(emitter, 0.5f);
    audio.update_voices(files);
    if (emitter.get()->source != nullptr)
        return 5;
    audio_release_emitter(emitter);
    audio.update_voices(files);
    if (!audio.emitters.empty())
        return 6;

    mm_sound_stream_handle stream;
    audio.play_tile_stream(files, mm_string("music/track.xml"), 0, 1.0f, 1.0f, true, stream);
    if (stream.get()->active || stream.get()->source != nullptr)
        return 7;
    audio.update_voices(files);
    audio.shutdown();
    return 0;
}

TEST(audio_output, a_voice_renders_its_sound_through_the_wave_backend)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    shared_folder folder;
    const uint32_t rate = 44100;
    const uint32_t frames = rate / 2;
    std::optional<test_scoped_env> conf, drivers;
    if (folder.is_parent())
    {
        test_write_file(folder.file("rom/tone.wav"), test_wave_file(1, rate, test_tone(frames, 1, rate)));
        test_write_file(folder.file("alsoft.conf"), test_wave_backend_config(folder.file("out.wav")));
        conf.emplace("ALSOFT_CONF", folder.file("alsoft.conf"));
        drivers.emplace("ALSOFT_DRIVERS", "wave");
    }
    EXPECT_EXIT(std::exit(play_tone_to_the_end(folder.file(""))), testing::ExitedWithCode(0), "");

    test_wave_output out = test_wave_output::read(folder.file("out.wav"));
    ASSERT_EQ(out.bits, 16);
    ASSERT_EQ(out.channels, 2);
    ASSERT_EQ(out.rate, rate);
    const std::size_t total = out.frames();
    std::size_t first = total, last = 0;
    for (std::size_t i = 0; i < total; ++i)
    {
        if (out.loudness(i) > 2000)
        {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, total) << "the output is silent";
    double seconds = double(last - first + 1) / rate;
    EXPECT_NEAR(seconds, 0.5, 0.03);
    // Sound throughout the stretch: every 10 ms window reaches the tone's level.
    for (std::size_t w = first; w + 441 <= last; w += 441)
    {
        int peak = 0;
        for (std::size_t i = w; i < w + 441; ++i)
            peak = std::max(peak, out.loudness(i));
        EXPECT_GT(peak, 4000) << "quiet at frame " << w;
    }
}

TEST(audio_output, without_a_device_every_call_is_a_silent_no_op)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    shared_folder folder;
    std::optional<test_scoped_env> drivers;
    if (folder.is_parent())
    {
        test_write_file(folder.file("rom/tone.wav"), test_wave_file(1, 44100, test_tone(4410, 1, 44100)));
        drivers.emplace("ALSOFT_DRIVERS", "no_such_backend");
    }
    EXPECT_EXIT(std::exit(use_audio_without_a_device(folder.file(""))), testing::ExitedWithCode(0), "");
}

} // namespace
