#include "support/audio_test_support.h"
#include "test_ogg.h"

#include "support/golden_file.h"

#include <AL/al.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace
{

ALint buffer_size_in_openal(const mm_sound_buffer_handle& handle)
{
    ALint size = -1;
    alGetBufferi(handle.get()->buffer, AL_SIZE, &size);
    return size;
}

TEST(sound_buffer, wave_files_load_by_channel_count)
{
    audio_fixture f;
    struct
    {
        uint32_t channels;
        uint32_t rate;
    } cases[] = {{1, 22050}, {2, 48000}};
    for (const auto& c : cases)
    {
        mm_sound_buffer_handle sound = f.load(f.put_tone("sounds/tone.wav", 1000, c.channels, c.rate));
        const mm_sound_buffer& b = *sound.get();
        EXPECT_EQ(b.frames, 1000u);
        EXPECT_EQ(b.byte_size, 2000u * c.channels);
        EXPECT_EQ(b.sample_rate, c.rate);
        EXPECT_EQ(b.owned, 1);
        ASSERT_NE(b.buffer, 0u);
        EXPECT_EQ(buffer_size_in_openal(sound), ALint(b.byte_size));
    }
}

TEST(sound_buffer, a_stereo_ogg_second_decodes_whole)
{
    audio_fixture f;
    test_write_file(f.folder.file("rom/music/tone.ogg"), test_encode_ogg(test_tone(44100, 2, 44100), 2, 44100));
    mm_sound_buffer_handle sound = f.load("music/tone.ogg");
    const mm_sound_buffer& b = *sound.get();
    EXPECT_EQ(b.frames, 44100u);
    EXPECT_EQ(b.byte_size, 176400u);
    EXPECT_EQ(b.sample_rate, 44100u);
    EXPECT_EQ(b.owned, 1);
    EXPECT_EQ(buffer_size_in_openal(sound), 176400);
}

long peak_memory_kb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(sound_buffer, unplayable_and_damaged_files_hold_no_sound)
{
    audio_fixture f;
    test_write_file(f.folder.file("rom/sounds/tone.mp3"), test_wave_file(1, 44100, test_tone(100, 1, 44100)));
    test_write_file(f.folder.file("rom/sounds/cut.wav"), test_wave_file(1, 44100, test_tone(100, 1, 44100)).substr(0, 60));
    test_write_file(f.folder.file("rom/sounds/noise.ogg"), std::string(500, 'x'));

    // Neither format, or an unreadable file: no OpenAL buffer at all.
    for (const char* name : {"sounds/tone.mp3", "sounds/cut.wav", "sounds/missing.wav", "sounds/noise.ogg", "sounds/missing.ogg"})
    {
        mm_sound_buffer_handle sound = f.load(name);
        EXPECT_EQ(sound.get()->buffer, 0u) << name;
        EXPECT_EQ(sound.get()->owned, 0) << name;
    }

    // Damaged files, each made from a valid one.
    const char* fixtures[] = {
        // The setup header claims 64 codebooks of 8,388,607 entries each in 1 KB: a
        // decoder that believed it would fill half a gigabyte before failing.
        "audio/huge_codebooks.ogg",
        // The last page's granule position says 2^62 samples.
        "audio/huge_length.ogg",
        // The last page's granule position says 4096 samples more than the audio holds.
        "audio/longer_than_its_audio.ogg",
        // The comment header carries a whole valid page of a second stream, found only by
        // a reader that seeks into the middle of a page.
        "audio/hidden_stream.ogg",
        // A valid stream of 6 channels.
        "audio/six_channels.ogg",
        // The "data" chunk comes before the "fmt " chunk: no format at all.
        "audio/data_before_fmt.wav",
    };
    long memory_before = peak_memory_kb();
    for (const char* name : fixtures)
    {
        mm_sound_buffer sound;
        EXPECT_TRUE(sound.load(f.files, mm_file_path(mm_file_root_absolute, test_data_path(name).c_str()))) << name;
        EXPECT_EQ(sound.buffer, 0u) << name;
        EXPECT_EQ(sound.owned, 0) << name;
        EXPECT_EQ(sound.frames, 0u) << name;
        EXPECT_EQ(sound.byte_size, 0u) << name;
    }
    EXPECT_LT(peak_memory_kb() - memory_before, 64 * 1024);
}

TEST(sound_buffer, the_last_reference_deletes_the_openal_buffer)
{
    audio_fixture f;
    mm_sound_buffer_handle first = f.load(f.put_tone("sounds/tone.wav", 100));
    mm_sound_buffer_handle second = first;
    ALuint name = first.get()->buffer;
    ASSERT_TRUE(alIsBuffer(name));
    audio_release_sound_buffer(first);
    EXPECT_TRUE(alIsBuffer(name));
    audio_release_sound_buffer(second);
    EXPECT_FALSE(alIsBuffer(name));
}

} // namespace
