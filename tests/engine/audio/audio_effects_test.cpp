/*
 * Checks the audio effects by reading filter and effect parameters back from OpenAL, so a value
 * counts once it has reached the AL object. The fixture supplies real voices and emitters on a
 * test audio system. The tests cover the distance filter, the blended muffle, its use on ambient
 * loops, the distortion shared by radio emitters, and the radio equaliser.
 */
#include "support/audio_test_support.h"

#include "engine/audio/c_audio_effects.h"
#include "engine/audio/mm_audio_al.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Member order matters: f comes first because the tone is loaded through it, and it is destroyed
// last. The constructor body runs after the members exist, so effects is initialised on a finished
// audio system.
class audio_effects : public testing::Test
{
protected:
    audio_effects() { effects.init(f.audio); }

    float gain_hf()
    {
        // Starts at -1, a value no test expects, so a query that fails and leaves v alone shows up
        // as a mismatch.
        ALfloat v = -1.0f;
        alGetFilterf(f.audio.lowpass_filter, AL_LOWPASS_GAINHF, &v);
        return v;
    }

    // A positional sound at (x, 0, 0) playing on a voice.
    c_audio_positional_sound_handle positional(double x, bool underwater)
    {
        c_audio_positional_sound_handle h;
        h.sound.reset(new c_audio_positional_sound());
        h.sound.get()->position[0] = x;
        h.sound.get()->underwater_affected = underwater;
        h.sound.get()->audio = &f.audio;
        f.audio.play_voice(tone, 1.0f, true, h.sound.get()->voice);
        return h;
    }

    // An emitter that has a source.
    mm_sound_emitter_handle emitter(bool radio, float distortion)
    {
        mm_sound_emitter_handle e;
        f.audio.create_emitter(e);
        std::vector<int16_t> pcm = test_tone(22050, 1, 22050);
        mm_ticket_lock_guard guard(&f.audio.lock);
        // The size is in bytes, two for each 16-bit sample.
        mm_sound_emitter::queue_pcm(e, pcm.data(), uint32_t(pcm.size() * 2), 22050);
        // This update comes after the queued data and gives the emitter its source; the radio
        // fields are set afterwards, ready for the test's own update_emitters.
        f.audio.update(0.016f, f.audio.listener_position, f.files);
        e.get()->radio = radio;
        e.get()->distortion = distortion;
        return e;
    }

    float distortion(ALenum what)
    {
        ALfloat v = -1.0f;
        alGetEffectf(f.audio.distortion_effect, what, &v);
        return v;
    }

    audio_fixture f;
    mm_sound_buffer_handle tone = f.load(f.put_tone("tone.wav", 44100));
    c_audio_effects effects;
    const double listener[3] = {0.0, 0.0, 0.0};
};

TEST_F(audio_effects, high_frequencies_fall_off_with_distance_down_to_a_tenth)
{
    // The expected gain is 1 - distance / 300 with a floor of 0.1: 150 gives 0.5, 270 just meets
    // the floor. The negative position shows that the sign of the offset does not matter, and NaN
    // ends at the floor.
    const struct
    {
        double distance;
        float gain_hf;
    } cases[] = {{0.0, 1.0f}, {150.0, 0.5f}, {-150.0, 0.5f}, {270.0, 0.1f}, {300.0, 0.1f}, {5000.0, 0.1f}, {NAN, 0.1f}};
    for (const auto& c : cases)
    {
        effects.apply_positional_filter(positional(c.distance, false), listener);
        EXPECT_FLOAT_EQ(gain_hf(), c.gain_hf) << c.distance;
    }
}

TEST_F(audio_effects, under_water_the_muffle_reaches_its_depth_ten_updates_after_the_change)
{
    effects.muffle_underwater = true;
    // The first update only starts the blend, so the value is still 1 after it.
    effects.update_emitters(f.audio);
    EXPECT_FLOAT_EQ(effects.muffle.get(), 1.0f);
    for (int step = 1; step <= 10; ++step)
    {
        effects.update_emitters(f.audio);
        // Each step takes a tenth of the way from 1 to 0.025, which is 0.975 / 10 = 0.0975.
        EXPECT_NEAR(effects.muffle.get(), 1.0f - 0.0975f * float(step), 1e-5f) << step;
    }
    // One more update than the ten steps, after which the value is exact and the blend reports its
    // end.
    effects.update_emitters(f.audio);
    EXPECT_FLOAT_EQ(effects.muffle.get(), 0.025f);
    EXPECT_FALSE(effects.muffle.is_blending());

    // Water-affected sounds follow it; the others keep their distance value.
    effects.apply_positional_filter(positional(0.0, true), listener);
    EXPECT_FLOAT_EQ(gain_hf(), 0.025f);
    effects.apply_positional_filter(positional(150.0, true), listener);
    // Distance and muffle multiply: 0.5 * 0.025 = 0.0125.
    EXPECT_FLOAT_EQ(gain_hf(), 0.0125f);
    effects.apply_positional_filter(positional(0.0, false), listener);
    EXPECT_FLOAT_EQ(gain_hf(), 1.0f);

    // A wardrobe seat muffles alike; with neither flag the muffle lifts again.
    effects.muffle_underwater = false;
    effects.muffle_character = true;
    effects.update_emitters(f.audio);
    EXPECT_FLOAT_EQ(effects.muffle.target, 0.025f);
    effects.muffle_character = false;
    // Eleven updates: one to start the blend back and ten steps.
    for (int step = 0; step <= 10; ++step)
        effects.update_emitters(f.audio);
    EXPECT_FLOAT_EQ(effects.muffle.get(), 1.0f);
}

TEST_F(audio_effects, an_ambient_loop_takes_the_muffle_while_its_voice_lives)
{
    effects.muffle.current = 0.3f;
    mm_audio_voice_handle voice;
    f.audio.play_voice(tone, 1.0f, true, voice);
    effects.apply_environment_filter(voice);
    EXPECT_FLOAT_EQ(gain_hf(), 0.3f);

    {
        // end_voice_unlocked leaves the locking to its caller. The inner block releases the lock
        // before the filter is applied again.
        mm_ticket_lock_guard guard(&f.audio.lock);
        f.audio.end_voice_unlocked(*voice.get()->source);
    }
    effects.muffle.current = 0.6f;
    effects.apply_environment_filter(voice);
    // Still the old 0.3 and not 0.6: for an ended voice the filter is left as it was.
    EXPECT_FLOAT_EQ(gain_hf(), 0.3f);
}

TEST_F(audio_effects, the_last_radio_emitter_sets_the_distortion_for_all)
{
    // The second emitter's value decides, held between 0.015 and 0.5. In the second case a loud
    // first emitter loses to a silent second one, so the level is not the maximum; NaN falls to
    // the lower bound.
    const struct
    {
        float first;
        float second;
        float level;
    } cases[] = {{0.0f, 0.9f, 0.5f}, {0.9f, 0.0f, 0.015f}, {0.2f, 0.3f, 0.3f}, {0.9f, NAN, 0.015f}};
    for (const auto& c : cases)
    {
        mm_sound_emitter_handle a = emitter(true, c.first);
        mm_sound_emitter_handle quiet = emitter(false, 0.9f);
        mm_sound_emitter_handle b = emitter(true, c.second);
        ASSERT_NE(b.get()->source, nullptr);
        effects.update_emitters(f.audio);
        EXPECT_FLOAT_EQ(distortion(AL_DISTORTION_EDGE), c.level) << c.first << " " << c.second;
        EXPECT_FLOAT_EQ(distortion(AL_DISTORTION_GAIN), c.level);
        EXPECT_FLOAT_EQ(effects.distortion_level, c.level);
        EXPECT_FLOAT_EQ(distortion(AL_DISTORTION_LOWPASS_CUTOFF), 8000.0f);
        EXPECT_FLOAT_EQ(distortion(AL_DISTORTION_EQCENTER), 3600.0f);
        EXPECT_FLOAT_EQ(distortion(AL_DISTORTION_EQBANDWIDTH), 3600.0f);
        // Releases the emitters so that none of them carries over into the next case.
        audio_release_emitter(a);
        audio_release_emitter(quiet);
        audio_release_emitter(b);
        f.audio.update_voices(f.files);
    }
}

TEST_F(audio_effects, the_radio_equaliser_keeps_the_middle_band)
{
    // The outer bands drop to 0.2 below 200 Hz and above 6000 Hz, while both middle bands stay at
    // 1.
    effects.apply_radio_equalizer();
    const struct
    {
        ALenum parameter;
        float value;
    } expected[] = {{AL_EQUALIZER_LOW_GAIN, 0.2f},      {AL_EQUALIZER_LOW_CUTOFF, 200.0f},
                    {AL_EQUALIZER_MID1_GAIN, 1.0f},     {AL_EQUALIZER_MID1_CENTER, 500.0f},
                    {AL_EQUALIZER_MID1_WIDTH, 1.0f},    {AL_EQUALIZER_MID2_GAIN, 1.0f},
                    {AL_EQUALIZER_MID2_CENTER, 3000.0f}, {AL_EQUALIZER_MID2_WIDTH, 1.0f},
                    {AL_EQUALIZER_HIGH_GAIN, 0.2f},     {AL_EQUALIZER_HIGH_CUTOFF, 6000.0f}};
    for (const auto& e : expected)
    {
        ALfloat v = -1.0f;
        alGetEffectf(f.audio.equalizer_effect, e.parameter, &v);
        // Prints the parameter's number on a mismatch, since the loop has one expectation for the
        // whole table.
        EXPECT_FLOAT_EQ(v, e.value) << e.parameter;
    }
}

} // namespace
