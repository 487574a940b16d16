/*
 * Follows positioned emitters from queued PCM to OpenAL sources. Queued blocks wait in pending
 * until the frame update ranks the emitters by distance, gives sources to the best ones and moves
 * their blocks to queued. Later updates release played blocks and take sources back, so nothing
 * advances unless a test calls update. The tests look at the emitter's lists and the source's
 * properties between those calls.
 */
#include "support/audio_test_support.h"

#include "engine/audio/mm_audio_al.h"

#include <gtest/gtest.h>

namespace
{

// The listener's position in each update, so an emitter's x is also its distance.
const float origin[3] = {0.0f, 0.0f, 0.0f};

// An emitter at (x, 0, 0) with `seconds` of 22050 Hz audio pending.
mm_sound_emitter_handle emitter_at(mm_audio& audio, double x, double seconds)
{
    mm_sound_emitter_handle e;
    audio.create_emitter(e);
    mm_sound_emitter::set_position(e, x, 0.0, 0.0);
    // One 16-bit sample takes two bytes, so half a second is 11025 samples and 22050 bytes, well
    // over the 4096 an emitter needs to get a source.
    std::vector<int16_t> pcm = test_tone(uint32_t(22050 * seconds), 1, 22050);
    mm_sound_emitter::queue_pcm(e, pcm.data(), uint32_t(pcm.size() * 2), 22050);
    return e;
}

uint32_t sources_playing(const mm_audio& audio)
{
    uint32_t n = 0;
    for (const mm_audio_source& s : audio.emitter_sources)
        n += s.playing;
    return n;
}

TEST(audio_emitters, priority_is_range_over_distance_capped_at_one)
{
    audio_fixture f;
    // The range is 15, so at 30 the priority is 15 / 30 = 0.5, and at distance 0 it is held at 1.
    // The emitter without audio gets 0.
    mm_sound_emitter_handle near = emitter_at(f.audio, 0.0, 0.5);
    mm_sound_emitter_handle far = emitter_at(f.audio, 30.0, 0.5);
    mm_sound_emitter_handle silent;
    f.audio.create_emitter(silent);
    f.audio.update(0.016f, origin, f.files);
    EXPECT_FLOAT_EQ(near.get()->priority, 1.0f);
    EXPECT_FLOAT_EQ(far.get()->priority, 0.5f);
    EXPECT_FLOAT_EQ(silent.get()->priority, 0.0f);
    // Sorted ascending: the silent one first.
    EXPECT_EQ(f.audio.emitters.at(0)->get(), silent.get());
    EXPECT_EQ(f.audio.emitters.at(2)->get(), near.get());

    ASSERT_NE(far.get()->source, nullptr);
    ALfloat max_distance = 0.0f, reference = 0.0f, position[3] = {};
    alGetSourcef(far.get()->source->source, AL_MAX_DISTANCE, &max_distance);
    alGetSourcef(far.get()->source->source, AL_REFERENCE_DISTANCE, &reference);
    alGetSourcefv(far.get()->source->source, AL_POSITION, position);
    EXPECT_FLOAT_EQ(max_distance, 15.0f);
    EXPECT_FLOAT_EQ(reference, 7.5f);
    EXPECT_FLOAT_EQ(position[0], 30.0f);
}

TEST(audio_emitters, a_source_waits_for_more_than_4096_bytes)
{
    audio_fixture f;
    mm_sound_emitter_handle e;
    f.audio.create_emitter(e);
    std::vector<uint8_t> bytes(4096, 0);
    mm_sound_emitter::queue_pcm(e, bytes.data(), 4096, 22050);
    f.audio.update(0.016f, origin, f.files);
    EXPECT_EQ(e.get()->source, nullptr);
    mm_sound_emitter::set_volume(e, 0.3f); // no source: nothing kept
    // One more 16-bit sample makes 4098 bytes, the first total above the threshold.
    mm_sound_emitter::queue_pcm(e, bytes.data(), 2, 22050);
    f.audio.update(0.016f, origin, f.files);
    ASSERT_NE(e.get()->source, nullptr);
    // A gain of 1 shows that the 0.3 set earlier, while there was no source, was dropped and not
    // applied late.
    EXPECT_EQ(e.get()->source->gain, 1.0f);
    // The first block starts the source; the next update queues the rest behind it.
    EXPECT_EQ(e.get()->queued.size(), 1u);
    f.audio.update(0.016f, origin, f.files);
    EXPECT_TRUE(e.get()->pending.empty());
    EXPECT_EQ(e.get()->queued.size(), 2u);

    // The source plays at the emitter's volume times the shared gain, 0.3 * 0.5 = 0.15.
    f.audio.emitter_gain = 0.5f;
    mm_sound_emitter::set_volume(e, 0.3f);
    ALfloat gain = 0.0f;
    alGetSourcef(e.get()->source->source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.15f);
}

TEST(audio_emitters, only_the_four_of_highest_priority_hold_sources)
{
    audio_fixture f;
    mm_sound_emitter_handle e[5];
    // Distances 20, 30, 40 and 50 give priorities 0.75, 0.5, 0.375 and 0.3, and all four get a
    // source. The fifth, at distance 1, is capped at 1 and pushes out the one at 50. Two seconds
    // of audio keep the sources from running dry meanwhile.
    for (int i = 0; i < 4; ++i)
        e[i] = emitter_at(f.audio, 20.0 + 10.0 * i, 2.0);
    f.audio.update(0.016f, origin, f.files);
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(e[i].get()->source, nullptr) << i;

    // A nearer fifth speaker: the farthest loses its source in the same update.
    e[4] = emitter_at(f.audio, 1.0, 2.0);
    f.audio.update(0.016f, origin, f.files);
    EXPECT_EQ(e[3].get()->source, nullptr);
    EXPECT_NE(e[4].get()->source, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(e[i].get()->source, nullptr) << i;
    EXPECT_EQ(sources_playing(f.audio), 4u);
    EXPECT_TRUE(e[3].get()->queued.empty() || e[3].get()->source == nullptr);
}

TEST(audio_emitters, an_emitter_let_go_by_its_creator_is_freed_while_it_plays)
{
    audio_fixture f;
    mm_sound_emitter_handle e = emitter_at(f.audio, 0.0, 2.0);
    f.audio.update(0.016f, origin, f.files);
    // The source belongs to the audio system, so this pointer can still be read after the emitter
    // is freed.
    mm_audio_source* source = e.get()->source;
    ASSERT_NE(source, nullptr);
    // One reference is the test's handle, the other is in the audio system's emitter list.
    EXPECT_EQ(e.get_block()->count, 2u);

    audio_release_emitter(e);
    f.audio.update(0.016f, origin, f.files);
    EXPECT_TRUE(f.audio.emitters.empty());
    EXPECT_EQ(source->playing, 0);
    EXPECT_EQ(source->emitter, nullptr);
}

TEST(audio_emitters, played_blocks_are_let_go_and_a_dry_source_is_returned)
{
    audio_fixture f;
    mm_sound_emitter_handle e;
    f.audio.create_emitter(e);
    std::vector<int16_t> pcm = test_tone(6615, 1, 22050); // 0.3 s, 13230 bytes
    // The buffer names are noted while the blocks are still in pending, because the handles are
    // gone by the time the deletion is checked.
    std::vector<ALuint> names;
    for (int i = 0; i < 3; ++i)
    {
        mm_sound_emitter::queue_pcm(e, pcm.data(), uint32_t(pcm.size() * 2), 22050);
        names.push_back(e.get()->pending.at(uint32_t(i))->get()->buffer);
    }
    f.audio.update(0.016f, origin, f.files);
    ASSERT_NE(e.get()->source, nullptr);
    f.audio.update(0.016f, origin, f.files);
    EXPECT_EQ(e.get()->queued.size(), 3u);

    // Playing all three blocks takes about 0.9 s of real time, and repeated updates are needed to
    // collect the finished ones.
    EXPECT_TRUE(test_wait_for([&] { f.audio.update(0.016f, origin, f.files); },
                              [&] { return e.get()->source == nullptr && e.get()->queued.empty(); }));
    EXPECT_EQ(sources_playing(f.audio), 0u);
    for (ALuint name : names)
        EXPECT_FALSE(alIsBuffer(name));
}

TEST(audio_emitters, pending_audio_is_bounded_by_dropping_the_oldest)
{
    audio_fixture f;
    mm_sound_emitter_handle e;
    f.audio.create_emitter(e);
    // Ten blocks make 480000 bytes, more than may wait. Since whole blocks are dropped, what stays
    // is the limit divided by 48000, rounded down.
    std::vector<uint8_t> block(48000, 0);
    for (int i = 0; i < 10; ++i)
    {
        block[0] = uint8_t(i);
        mm_sound_emitter::queue_pcm(e, block.data(), uint32_t(block.size()), 48000);
    }
    uint64_t total = 0;
    for (const mm_sound_buffer_handle& b : e.get()->pending)
        total += b.get()->byte_size;
    EXPECT_LE(total, mm_sound_emitter_max_pending_bytes);
    EXPECT_EQ(e.get()->pending.size(), mm_sound_emitter_max_pending_bytes / 48000);

    // Blocks that are empty or alone longer than the limit are refused.
    uint32_t before = e.get()->pending.size();
    // Two bytes over the limit keeps the length a whole number of 16-bit samples. The calls after
    // it try null data, zero length and an empty handle, which must be ignored too.
    std::vector<uint8_t> huge(mm_sound_emitter_max_pending_bytes + 2, 0);
    mm_sound_emitter::queue_pcm(e, huge.data(), uint32_t(huge.size()), 48000);
    mm_sound_emitter::queue_pcm(e, nullptr, 100, 48000);
    mm_sound_emitter::queue_pcm(e, block.data(), 0, 48000);
    mm_sound_emitter::queue_pcm(mm_sound_emitter_handle(), block.data(), 100, 48000);
    EXPECT_EQ(e.get()->pending.size(), before);
}

} // namespace
