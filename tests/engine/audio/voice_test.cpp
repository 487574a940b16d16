/*
 * Drives the sound system against a real OpenAL context, reached through audio_fixture, and
 * compares its own structures with what OpenAL reports back. The checks run from making and
 * releasing sources and effects, through handing a fixed set of voices to sounds, to sending the
 * listener's pose. A caller holds a sound through a handle that outlives it: play_voice ties the
 * handle to a source, and the tie is cut when another sound takes that source or update_voices
 * finds the sound finished. Tests therefore look at handles and sources together, since both sides
 * of the tie must agree.
 */
#include "support/audio_test_support.h"

#include "engine/audio/mm_audio_al.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace
{

// Covers both ways a handle can be over: it refers to no voice, or its voice has lost its source.
// The first test must come first, because the second reads through the pointer.
bool ended(const mm_audio_voice_handle& voice)
{
    return voice.get() == nullptr || voice.get()->source == nullptr;
}

TEST(audio_device, init_makes_every_source_and_effect)
{
    audio_fixture f;
    ASSERT_NE(f.audio.context, nullptr);
    // Starts from -1, which is neither AL_FALSE nor AL_TRUE, so a query that writes nothing cannot
    // pass for an answer.
    auto relative = [](const mm_audio_source& s) {
        ALint v = -1;
        alGetSourcei(s.source, AL_SOURCE_RELATIVE, &v);
        return v;
    };
    for (const mm_audio_source& s : f.audio.voices)
    {
        EXPECT_TRUE(alIsSource(s.source));
        EXPECT_EQ(relative(s), AL_TRUE);
        EXPECT_EQ(s.group_gain, &f.audio.voice_gain);
    }
    // The positional source is the one that must not be relative: its position is in world space,
    // so the listener's movement changes how it is heard. The sources of the other groups stay
    // fixed to the listener.
    EXPECT_EQ(relative(f.audio.positional_source), AL_FALSE);
    for (const mm_audio_source& s : f.audio.stream_sources)
        EXPECT_EQ(relative(s), AL_TRUE);
    for (const mm_audio_source& s : f.audio.emitter_sources)
        EXPECT_EQ(relative(s), AL_TRUE);

    auto effect_type = [](uint32_t effect) {
        ALint v = -1;
        alGetEffecti(effect, AL_EFFECT_TYPE, &v);
        return v;
    };
    EXPECT_EQ(effect_type(f.audio.reverb_effect), AL_EFFECT_REVERB);
    EXPECT_EQ(effect_type(f.audio.equalizer_effect), AL_EFFECT_EQUALIZER);
    EXPECT_EQ(effect_type(f.audio.distortion_effect), AL_EFFECT_DISTORTION);
    ALint filter = -1;
    alGetFilteri(f.audio.lowpass_filter, AL_FILTER_TYPE, &filter);
    EXPECT_EQ(filter, AL_FILTER_LOWPASS);
    EXPECT_NE(f.audio.reverb_slot, 0u);

    // Called by hand while the object is still alive, so that the cleared context and the zeroed
    // source names can be read afterwards.
    f.audio.shutdown();
    EXPECT_EQ(f.audio.context, nullptr);
    EXPECT_EQ(f.audio.voices[0].source, 0u);
}

// Before init every source of the four groups is unmade, at its own gain 1 and holding
// nothing; each knows its group's gain.
TEST(audio_device, a_new_audio_system_has_idle_sources_in_groups_of_24_1_2_and_4)
{
    auto audio = std::make_unique<mm_audio>();
    const struct
    {
        const char* group;
        const mm_audio_source* sources;
        uint32_t count;
        // Kept as a pointer because the check further down compares addresses: a source must refer
        // to its own group's gain, not hold a copy, and all the gains equal 1 here, so comparing
        // values would not tell the groups apart.
        const float* gain;
    } rows[] = {
        {"voices", audio->voices, uint32_t(std::size(audio->voices)), &audio->voice_gain},
        {"positional", &audio->positional_source, 1, &audio->positional_gain},
        {"streams", audio->stream_sources, uint32_t(std::size(audio->stream_sources)), &audio->stream_gain},
        {"emitters", audio->emitter_sources, uint32_t(std::size(audio->emitter_sources)), &audio->emitter_gain},
    };
    EXPECT_EQ(rows[0].count, 24u);
    EXPECT_EQ(rows[2].count, 2u);
    EXPECT_EQ(rows[3].count, 4u);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.group);
        EXPECT_EQ(*row.gain, 1.0f);
        for (uint32_t i = 0; i < row.count; ++i)
        {
            const mm_audio_source& s = row.sources[i];
            EXPECT_EQ(s.source, 0u) << i;
            EXPECT_EQ(s.gain, 1.0f) << i;
            EXPECT_EQ(s.buffer.get(), nullptr) << i;
            EXPECT_EQ(s.group_gain, row.gain) << i;
            EXPECT_EQ(s.voice.get(), nullptr) << i;
            EXPECT_EQ(s.stream.get(), nullptr) << i;
            EXPECT_EQ(s.emitter, nullptr) << i;
            EXPECT_EQ(s.playing, 0) << i;
        }
    }
}

TEST(audio_voices, the_gain_sent_is_group_gain_times_own_gain)
{
    audio_fixture f;
    // Set before the sound starts, so the first gain sent already includes it: 0.5 for the group
    // times 0.8 for the sound gives 0.4.
    f.audio.voice_gain = 0.5f;
    mm_audio_voice_handle voice;
    f.audio.play_voice(f.load(f.put_tone("a.wav", 44100)), 0.8f, true, voice);
    ASSERT_FALSE(ended(voice));
    ALfloat gain = 0.0f;
    alGetSourcef(voice.get()->source->source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.4f);
    ALint looping = 0;
    alGetSourcei(voice.get()->source->source, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
}

TEST(audio_voices, a_25th_sound_takes_a_voice_of_the_same_buffer_else_voice_0)
{
    audio_fixture f;
    mm_sound_buffer_handle a = f.load(f.put_tone("a.wav", 44100));
    mm_sound_buffer_handle b = f.load(f.put_tone("b.wav", 44100));
    mm_audio_voice_handle voices[mm_audio::voice_count];
    // Looping sounds do not end by themselves, so after this loop every voice is taken and the
    // next sound has to displace one. The voices are handed out in array order, which the later
    // index checks rely on.
    for (auto& v : voices)
        f.audio.play_voice(a, 1.0f, true, v);
    for (uint32_t i = 0; i < mm_audio::voice_count; ++i)
        ASSERT_EQ(voices[i].get()->source, &f.audio.voices[i]);

    mm_audio_voice_handle extra;
    // No voice plays b yet, so the choice falls back to index 0. The handle that held it must read
    // as ended, while its neighbour keeps playing.
    f.audio.play_voice(b, 1.0f, true, extra);
    EXPECT_EQ(extra.get()->source, &f.audio.voices[0]);
    EXPECT_TRUE(ended(voices[0]));
    EXPECT_FALSE(ended(voices[1]));

    // Voice 0 now plays b; another b replaces it there, and another a takes voice 1.
    mm_audio_voice_handle again;
    f.audio.play_voice(b, 1.0f, true, again);
    EXPECT_EQ(again.get()->source, &f.audio.voices[0]);
    EXPECT_TRUE(ended(extra));
    // The handle is reused after it has ended. Voice 0 holds b by now, so the first voice with
    // buffer a is at index 1.
    f.audio.play_voice(a, 1.0f, true, extra);
    EXPECT_EQ(extra.get()->source, &f.audio.voices[1]);
    EXPECT_TRUE(ended(voices[1]));
}

TEST(audio_voices, a_voice_reads_as_ended_once_its_sound_has_played)
{
    audio_fixture f;
    mm_audio_voice_handle voice;
    f.audio.play_voice(f.load(f.put_tone("short.wav", 441)), 1.0f, false, voice);
    ASSERT_FALSE(ended(voice));
    // Saved now, because the voice no longer leads to its source once it has ended, and the source
    // itself is checked below.
    mm_audio_source* source = voice.get()->source;
    // The end is noticed inside update_voices, so it has to be called again and again until the
    // handle reads as ended; waiting alone would not change the handle.
    EXPECT_TRUE(test_wait_for([&] { f.audio.update_voices(f.files); }, [&] { return ended(voice); }));
    EXPECT_EQ(source->playing, 0);
    EXPECT_EQ(source->voice.get(), nullptr);

    // An empty sound plays nothing and still ends.
    f.audio.play_voice(mm_sound_buffer_handle(), 1.0f, false, voice);
    EXPECT_TRUE(test_wait_for([&] { f.audio.update_voices(f.files); }, [&] { return ended(voice); }));
}

// Both vectors are scaled to length 1, then x and z change sign while y stays: up (0, 3, 0) is
// sent as (0, 1, 0). A zero vector has no direction and is replaced by (1, 0, 0), which goes out
// as (-1, 0, 0); the second row shows it for forward and the third for up.
TEST(audio_listener, orientation_is_sent_with_x_and_z_mirrored)
{
    audio_fixture f;
    struct
    {
        float forward[3];
        float up[3];
        float sent[6];
    } cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, -1, 0, 1, 0}},
        {{0, 0, 0}, {0, 3, 0}, {-1, 0, 0, 0, 1, 0}},
        {{2, 0, 0}, {0, 0, 0}, {-1, 0, 0, -1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        f.audio.set_listener(1, 2, 3, c.forward[0], c.forward[1], c.forward[2], c.up[0], c.up[1], c.up[2]);
        // OpenAL returns the orientation as six floats, forward first and then up, which is the
        // order of the expected values.
        ALfloat sent[6] = {};
        alGetListenerfv(AL_ORIENTATION, sent);
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(sent[i], c.sent[i]) << i;
        ALfloat position[3] = {};
        alGetListenerfv(AL_POSITION, position);
        // Only the orientation is mirrored. The position goes out as given, so z comes back as 3
        // and not -3.
        EXPECT_FLOAT_EQ(position[2], 3.0f);
        EXPECT_FLOAT_EQ(f.audio.listener_position[1], 2.0f);
    }
}

} // namespace
