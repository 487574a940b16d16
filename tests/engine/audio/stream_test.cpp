/*
 * Checks music streams that play a list of chunk files one after another on a shared OpenAL
 * source. The fixture writes the chunks and their index, starts a stream and steps the audio
 * manager, which moves the queue and the fades on. Chunk changes happen in real playing time, so
 * those tests poll until the expected state appears; fades are driven by chosen frame times and
 * can be checked by number. Reference counts show whether a source still holds a stream.
 */
#include "support/audio_test_support.h"

#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/system/mm_clock.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

const float origin[3] = {0.0f, 0.0f, 0.0f};
// Tests that watch a stream move on use short chunks; the others use long ones, so that
// a busy machine never lets a source run dry between two steps.
constexpr uint32_t short_chunk_frames = 11025; // 0.25 s
constexpr uint32_t long_chunk_frames = 88200;  // 2 s

class audio_streams : public testing::Test
{
protected:
    // n chunk files of 16-bit mono and the index "music/track.xml" that lists them.
    void make_chunks(int n, uint32_t frames = long_chunk_frames)
    {
        // The index needs the size in bytes: 16-bit mono takes two bytes a frame, so 11025 frames
        // are listed as 22050.
        for (int i = 0; i < n; ++i)
            index.emplace_back(f.put_tone("music/chunk_" + std::to_string(i) + ".wav", frames), frames * 2);
        write_index();
    }

    // Kept apart from the chunk files so that a test can alter the list and write it again, or
    // write one with no tiles.
    void write_index()
    {
        std::string xml = "<audio_tile><tiles>";
        for (const auto& [name, size] : index)
            xml += "<tile file_name=\"" + name + "\" data_size=\"" + std::to_string(size) + "\"/>";
        test_write_file(f.folder.file("rom/music/track.xml"), xml + "</tiles></audio_tile>");
    }

    mm_sound_stream_handle start(bool loop, float fade = 0.0f, uint32_t offset = 0)
    {
        mm_sound_stream_handle stream;
        f.audio.play_tile_stream(f.files, mm_string("music/track.xml"), offset, fade, 1.0f, loop, stream);
        return stream;
    }

    void step(float dt = 0.016f) { f.audio.update(dt, origin, f.files); }

    // In queue order, with the current chunk at the front.
    static std::vector<uint32_t> queued_indices(const mm_sound_stream_handle& s)
    {
        std::vector<uint32_t> out;
        for (const mm_sound_stream_chunk& c : s.get()->queued)
            out.push_back(c.index);
        return out;
    }

    // Asks OpenAL itself, so a gain that was computed but never applied would show up; -1 remains
    // if the query fails.
    static float openal_gain(const mm_audio_source& source)
    {
        ALfloat gain = -1.0f;
        alGetSourcef(source.source, AL_GAIN, &gain);
        return gain;
    }

    audio_fixture f;
    std::vector<std::pair<std::string, uint32_t>> index;
};

TEST_F(audio_streams, a_looping_stream_requeues_chunk_0_after_the_last)
{
    make_chunks(2, short_chunk_frames);
    mm_sound_stream_handle s = start(true);
    ASSERT_NE(s.get()->source, nullptr);
    // Starting queues a single chunk; the next update adds the second.
    EXPECT_EQ(queued_indices(s), std::vector<uint32_t>{0});
    step();
    EXPECT_EQ(queued_indices(s), (std::vector<uint32_t>{0, 1}));

    auto now_playing = [&](uint32_t current, std::vector<uint32_t> queued) {
        // The expected values are captured by copy because this lambda outlives the call that made
        // it; a reference to them would dangle.
        return [&s, current, queued] { return s.get()->current == current && queued_indices(s) == queued; };
    };
    EXPECT_TRUE(test_wait_for([&] { step(); }, now_playing(1, {1, 0})));
    EXPECT_TRUE(test_wait_for([&] { step(); }, now_playing(0, {0, 1})));
    EXPECT_TRUE(s.get()->active);
}

TEST_F(audio_streams, a_stream_without_loop_ends_after_its_last_chunk)
{
    make_chunks(2, short_chunk_frames);
    mm_sound_stream_handle s = start(false);
    // Saved now, because the stream's own pointer is null once it has ended.
    mm_audio_source* source = s.get()->source;
    EXPECT_TRUE(test_wait_for([&] { step(); }, [&] { return !s.get()->active; }));
    EXPECT_EQ(s.get()->current, 1u);
    EXPECT_TRUE(test_wait_for([&] { step(); }, [&] { return source->playing == 0; }));
    EXPECT_EQ(s.get()->source, nullptr);
    // The source has dropped its reference, so the test's handle is the last one.
    EXPECT_EQ(s.get_block()->count, 1u);
}

TEST_F(audio_streams, an_unreadable_chunk_is_passed_over)
{
    make_chunks(3, short_chunk_frames);
    // The chunk stays in the index but its file does not exist; the stream must still get to chunk
    // 2 and end there.
    index[1].first = "music/missing.wav";
    write_index();
    mm_sound_stream_handle s = start(false);
    EXPECT_TRUE(test_wait_for([&] { step(); }, [&] { return !s.get()->active; }));
    EXPECT_EQ(s.get()->current, 2u);
}

TEST_F(audio_streams, a_start_offset_skips_whole_chunks)
{
    make_chunks(3);
    const uint32_t chunk_bytes = long_chunk_frames * 2;
    struct
    {
        uint32_t offset;
        uint32_t current;
    } cases[] = {{0, 0}, {chunk_bytes - 2, 0}, {chunk_bytes, 1}, {chunk_bytes * 2 + 10, 2}, {1000000, 2}};
    for (const auto& c : cases)
    {
        mm_sound_stream_handle s = start(false, 0.0f, c.offset);
        EXPECT_EQ(s.get()->current, c.current) << c.offset;
        EXPECT_EQ(queued_indices(s), std::vector<uint32_t>{c.current}) << c.offset;
        EXPECT_TRUE(s.get()->active);
    }
}

TEST_F(audio_streams, without_fade_a_stream_starts_loud_and_stops_at_once)
{
    make_chunks(2);
    f.audio.stream_gain = 0.5f;
    mm_sound_stream_handle s = start(true);
    mm_audio_source& source = *s.get()->source;
    EXPECT_EQ(s.get()->fade_state, mm_sound_stream_playing);
    EXPECT_FLOAT_EQ(openal_gain(source), 0.5f);
    // One reference is the test's handle, the other belongs to the source that plays the stream.
    EXPECT_EQ(s.get_block()->count, 2u);

    // The request is only a flag; the next update acts on it.
    s.get()->stop_requested = 1;
    step();
    EXPECT_FALSE(s.get()->active);
    EXPECT_EQ(s.get()->source, nullptr);
    EXPECT_EQ(source.playing, 0);
    EXPECT_EQ(s.get_block()->count, 1u);
}

TEST_F(audio_streams, fades_follow_the_frame_time_capped_at_one_second)
{
    make_chunks(2);
    mm_sound_stream_handle s = start(true, 2.0f);
    EXPECT_EQ(s.get()->fade_state, mm_sound_stream_fading_in);
    EXPECT_FLOAT_EQ(openal_gain(*s.get()->source), 0.0f);

    // A 3 s hitch counts as 1 s.
    f.audio.last_update = get_time_ns() - 3000000000ull;
    f.audio.update_voices(f.files);
    EXPECT_NEAR(s.get()->fade_level, 0.5f, 1e-3f);
    EXPECT_NEAR(openal_gain(*s.get()->source), 0.5f, 1e-3f);

    s.get()->stop_requested = 1;
    // This update switches the state and leaves the level at 0.5. The two after it take off 0.5 /
    // 2 = 0.25 each, ending at exactly 0, and the stream stays active until then.
    step(0.5f);
    EXPECT_EQ(s.get()->fade_state, mm_sound_stream_fading_out);
    step(0.5f);
    EXPECT_NEAR(s.get()->fade_level, 0.25f, 1e-6f);
    EXPECT_TRUE(s.get()->active);
    step(0.5f);
    EXPECT_EQ(s.get()->fade_level, 0.0f);
    EXPECT_FALSE(s.get()->active);
    EXPECT_EQ(s.get()->source, nullptr);
}

TEST_F(audio_streams, a_stream_without_chunks_does_not_play)
{
    // No index file, then an index that lists nothing.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        mm_sound_stream_handle s = start(true);
        EXPECT_FALSE(s.get()->active);
        EXPECT_EQ(s.get()->source, nullptr);
        for (const mm_audio_source& source : f.audio.stream_sources)
            EXPECT_EQ(source.playing, 0);
        // The list is empty here, so the second attempt finds a valid index without tiles.
        write_index();
    }
}

TEST_F(audio_streams, a_third_stream_takes_stream_source_0)
{
    make_chunks(2);
    mm_sound_stream_handle a = start(true);
    mm_sound_stream_handle b = start(true);
    EXPECT_EQ(a.get()->source, &f.audio.stream_sources[0]);
    EXPECT_EQ(b.get()->source, &f.audio.stream_sources[1]);
    // Sources 0 and 1 are both taken, so the new stream pushes out the one on source 0, which
    // loses its source and goes inactive at once.
    mm_sound_stream_handle c = start(true);
    EXPECT_EQ(c.get()->source, &f.audio.stream_sources[0]);
    EXPECT_EQ(a.get()->source, nullptr);
    EXPECT_FALSE(a.get()->active);
    EXPECT_EQ(a.get_block()->count, 1u);
    // An update afterwards must not disturb the two streams that remain.
    step();
    EXPECT_TRUE(b.get()->active);
    EXPECT_TRUE(c.get()->active);
}

} // namespace
