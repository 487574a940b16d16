/*
 * Checks how sounds start, change and stop on a fixed set of OpenAL voices, mostly by reading the
 * sources back. The fixture writes generated tones, loads the manager over them, and the tests
 * then play by id, by name or by bank slot. A handle reaches a voice only while it still holds it,
 * so voice_of returning null shows that the voice was freed or taken over.
 */
#include "support/audio_test_support.h"
#include "test_ogg.h"

#include "engine/audio/c_audio_environment_loop.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/mm_audio_al.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// Sound ids with files in the fixture's data folder; every other slot is missing.
constexpr uint32_t sound_a = 10;
constexpr uint32_t sound_b = 16;
constexpr uint32_t sound_c = 0;

class audio_manager : public testing::Test
{
protected:
    // On the null backend, or on the loopback device at a rate above 0.
    explicit audio_manager(uint32_t loopback_rate = 0) : f(loopback_rate)
    {
        // Each tone has 44100 samples at 22050 Hz, so it lasts 2 seconds, and its frequency
        // follows the id: 310 Hz for sound_a, 316 Hz for sound_b, 300 Hz for sound_c. The files
        // must exist before load runs below.
        for (uint32_t id : {sound_a, sound_b, sound_c})
            test_write_file(f.folder.file("rom/" + std::string(audio_sound_file_name(id).c_str())),
                            test_encode_ogg(test_tone(44100, 1, 22050, 300.0f + id), 1, 22050));
        manager.load(f.audio, f.files, 1.0f);
    }

    ALint buffer_of(uint32_t id) { return ALint(manager.bank.get_slot(id).buffer.get()->buffer); }

    // Declared before the manager, and so destroyed after it, because the manager is loaded with
    // this audio system.
    audio_fixture f;
    c_audio_manager manager;
};

TEST_F(audio_manager, a_25th_sound_takes_a_voice_of_the_same_buffer_else_voice_0)
{
    ALint model = 0;
    alGetIntegerv(AL_DISTANCE_MODEL, &model);
    EXPECT_EQ(model, AL_LINEAR_DISTANCE);

    // Loops of sound_a fill all voices but the last, which gets sound_b. Looping keeps them from
    // ending and freeing a voice during the test.
    mm_audio_voice_handle held[mm_audio::voice_count];
    for (uint32_t i = 0; i + 1 < mm_audio::voice_count; ++i)
        held[i] = manager.play_sound(sound_a, true, 1.0f);
    held[mm_audio::voice_count - 1] = manager.play_sound(sound_b, true, 1.0f);

    // With no voice free, one that already plays the same buffer is preferred: the last voice goes
    // to the new sound and the old handle loses it.
    mm_audio_voice_handle same = manager.play_sound(sound_b, false, 1.0f);
    mm_audio_source& last = f.audio.voices[mm_audio::voice_count - 1];
    EXPECT_EQ(voice_of(same), &last);
    EXPECT_EQ(source_int(last, AL_BUFFER), buffer_of(sound_b));
    EXPECT_EQ(voice_of(held[mm_audio::voice_count - 1]), nullptr);

    // No voice plays sound_c, so voice 0 is taken and its loop of sound_a is cut off.
    mm_audio_voice_handle other = manager.play_sound_buffer(manager.bank.get_slot(sound_c));
    EXPECT_EQ(voice_of(other), &f.audio.voices[0]);
    EXPECT_EQ(source_int(f.audio.voices[0], AL_BUFFER), buffer_of(sound_c));
    EXPECT_EQ(source_int(f.audio.voices[0], AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(voice_of(held[0]), nullptr);
}

TEST_F(audio_manager, pitch_and_gain_are_clamped_where_they_enter)
{
    // Pitch is limited to 0 through 4 and gain to 0 through 1, so 7.5 and 1.5 arrive as 4 and 1.
    // NaN has to become 0 explicitly, since comparisons with it are false and a plain range check
    // can let it through.
    const struct
    {
        float pitch;
        float gain;
        float played_pitch;
        float played_gain;
    } cases[] = {
        {7.5f, 1.5f, 4.0f, 1.0f},
        {-1.0f, -0.2f, 0.0f, 0.0f},
        {2.5f, 0.5f, 2.5f, 0.5f},
        {NAN, NAN, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        mm_audio_voice_handle by_id = manager.play_sound(sound_a, false, c.pitch, c.gain);
        ASSERT_NE(voice_of(by_id), nullptr);
        EXPECT_FLOAT_EQ(source_float(*voice_of(by_id), AL_PITCH), c.played_pitch);
        EXPECT_FLOAT_EQ(source_float(*voice_of(by_id), AL_GAIN), c.played_gain);

        // Mind the order: this call takes gain before pitch, while play_sound takes pitch before
        // gain.
        mm_audio_voice_handle by_name = manager.play_sound_by_name(f.files, audio_sound_file_name(sound_b), c.gain, c.pitch);
        ASSERT_NE(voice_of(by_name), nullptr);
        EXPECT_FLOAT_EQ(source_float(*voice_of(by_name), AL_PITCH), c.played_pitch);
        EXPECT_FLOAT_EQ(source_float(*voice_of(by_name), AL_GAIN), c.played_gain);
        EXPECT_EQ(source_int(*voice_of(by_name), AL_LOOPING), AL_FALSE);
    }
    // Nothing new was loaded for the names: the bank had them.
    EXPECT_EQ(manager.bank.loaded_sounds.size(), 498u);
}

class audio_manager_mixed : public audio_manager
{
protected:
    audio_manager_mixed() : audio_manager(22050) {}

    // Returns the largest absolute sample in the next stretch of the mix. Rendering moves playback
    // on, so successive calls measure successive stretches.
    int16_t peak(uint32_t frames)
    {
        int peak = 0;
        for (int16_t v : f.render(frames))
            peak = std::max(peak, std::abs(int(v)));
        return int16_t(peak);
    }
};

TEST_F(audio_manager_mixed, a_voice_taken_over_sounds_at_pitch_1_without_its_old_filter)
{
    // The voice's last user pitched it up and muted it through the shared filter.
    mm_audio_voice_handle old = manager.play_sound(sound_a, true, 3.0f);
    mm_audio_source& voice = *voice_of(old);
    // Attaching a filter copies its settings into the source, so the gain of 0 must be set first.
    // It then closes both the direct path and the send to the reverb slot.
    alFilterf(f.audio.lowpass_filter, AL_LOWPASS_GAIN, 0.0f);
    alSourcei(voice.source, AL_DIRECT_FILTER, ALint(f.audio.lowpass_filter));
    alSource3i(voice.source, AL_AUXILIARY_SEND_FILTER, ALint(f.audio.reverb_slot), 0, ALint(f.audio.lowpass_filter));
    ASSERT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_LT(peak(2205), 50);
    {
        // end_voice_unlocked leaves locking to its caller; the block releases the lock before the
        // next sound is played.
        mm_ticket_lock_guard guard(&f.audio.lock);
        f.audio.end_voice_unlocked(voice);
    }

    mm_audio_voice_handle next = manager.play_sound_buffer(manager.bank.get_slot(sound_b));
    ASSERT_EQ(voice_of(next), &voice);
    EXPECT_FLOAT_EQ(source_float(voice, AL_PITCH), 1.0f);
    EXPECT_GT(peak(2205), 5000);
}

TEST_F(audio_manager, the_master_gain_reaches_every_voice_squared_and_later_sounds_once)
{
    mm_audio_voice_handle loud = manager.play_sound(sound_a, true, 1.0f, 1.0f);
    mm_audio_voice_handle soft = manager.play_sound(sound_b, true, 1.0f, 0.5f);
    // Voices already playing are set to the master gain times itself, 0.5 * 0.5 = 0.25, whatever
    // gain they started with, so the sounds at 1.0 and 0.5 end up equal. A sound started
    // afterwards gets its own gain times the master, 0.8 * 0.5 = 0.4.
    manager.set_master_gain(0.5f);
    EXPECT_FLOAT_EQ(manager.master_gain, 0.5f);
    for (const mm_audio_source& voice : f.audio.voices)
        EXPECT_FLOAT_EQ(source_float(voice, AL_GAIN), 0.25f);

    mm_audio_voice_handle later = manager.play_sound(sound_c, false, 1.0f, 0.8f);
    EXPECT_FLOAT_EQ(source_float(*voice_of(later), AL_GAIN), 0.4f);

    manager.muted = true;
    manager.set_master_gain(0.5f);
    EXPECT_FLOAT_EQ(manager.master_gain, 0.5f);
    for (const mm_audio_source& voice : f.audio.voices)
        EXPECT_FLOAT_EQ(source_float(voice, AL_GAIN), 0.0f);
    // The music has a base gain of its own.
    EXPECT_FLOAT_EQ(f.audio.stream_gain, 1.0f);
}

TEST_F(audio_manager, stopping_an_ambient_loop_frees_its_voice_and_counts_it_off)
{
    c_audio_environment_loop loop;
    loop.sound_id = int32_t(sound_a);
    loop.looping = true;
    loop.audio_manager = &manager;
    loop.gain = 0.7f;
    loop.voice = manager.play_sound(sound_a, true, 1.0f, loop.gain);
    loop.playing = true;
    // Set by hand because the loop was also put together by hand. Starting from 2 tells a
    // decrement from a reset to 0.
    manager.active_environment_loops = 2;
    mm_audio_voice_handle watcher = loop.voice;
    mm_audio_source& voice = *voice_of(watcher);

    loop.stop(f.files);
    EXPECT_FALSE(loop.playing);
    EXPECT_TRUE(loop.looping);
    EXPECT_FLOAT_EQ(loop.gain, 0.0f);
    EXPECT_EQ(loop.voice.get(), nullptr);
    EXPECT_EQ(voice_of(watcher), nullptr);
    EXPECT_EQ(manager.active_environment_loops, 1u);
    EXPECT_NE(source_int(voice, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(source_int(voice, AL_BUFFER), 0);
    EXPECT_FALSE(voice.playing);

    // A loop that is not playing is left as it is.
    loop.stop(f.files);
    EXPECT_EQ(manager.active_environment_loops, 1u);
}

TEST_F(audio_manager, a_positional_sound_stops_only_the_voice_it_still_holds)
{
    // Builds a positional sound that already counts as playing on the given voice.
    auto positional = [&](mm_audio_voice_handle voice) {
        mm_shared_data<c_audio_positional_sound> s;
        s.reset(new c_audio_positional_sound());
        s.get()->audio = &f.audio;
        s.get()->has_channel = 1;
        s.get()->voice = std::move(voice);
        return s;
    };

    auto held = positional(manager.play_sound(sound_a, true, 3.0f));
    mm_audio_source& voice = *voice_of(held.get()->voice);
    held.get()->stop();
    EXPECT_EQ(held.get()->has_channel, 0);
    EXPECT_FLOAT_EQ(source_float(voice, AL_PITCH), 1.0f);
    EXPECT_NE(source_int(voice, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_FALSE(voice.playing);
    EXPECT_EQ(voice_of(held.get()->voice), nullptr);

    // Every voice busy: the next sound takes voice 0 from the positional sound.
    mm_audio_voice_handle others[mm_audio::voice_count];
    for (auto& h : others)
        h = manager.play_sound(sound_a, true, 1.0f);
    auto reclaimed = positional(others[0]);
    mm_audio_voice_handle newcomer = manager.play_sound(sound_b, true, 2.0f);
    ASSERT_EQ(voice_of(newcomer), &f.audio.voices[0]);
    // The voice now belongs to the newcomer, so stop may clear only the sound's own channel flag.
    // Had it touched the voice, the pitch would be back at 1, as in the first half.
    reclaimed.get()->stop();
    EXPECT_EQ(reclaimed.get()->has_channel, 0);
    EXPECT_EQ(voice_of(newcomer), &f.audio.voices[0]);
    EXPECT_EQ(source_int(f.audio.voices[0], AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_FLOAT_EQ(source_float(f.audio.voices[0], AL_PITCH), 2.0f);

    c_audio_positional_sound_handle handle;
    EXPECT_TRUE(handle.get_name().empty());
    handle.sound = reclaimed;
    reclaimed.get()->sound.assign(manager.bank.get_slot(sound_b));
    EXPECT_STREQ(handle.get_name().c_str(), "audio/fx/ocean_low.ogg");
}

} // namespace
