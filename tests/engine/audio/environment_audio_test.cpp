/*
 * Drives the wind, rain and ocean sets through weather, height, depth and indoor values and
 * compares the resulting loop gains with hand-computed ones. Each update turns a set's inputs into
 * an intensity and a volume factor, spreads them over six loops, and starts or stops voices to
 * match. After the steps that change playback, the loops are checked against the real OpenAL
 * sources and against the manager's count.
 */
#include "support/generated_sounds_fixture.h"

#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio_al.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The environment audio over an audio manager whose bank holds the generated ambient loops.
class environment_audio : public generated_sounds_fixture, public testing::Test
{
protected:
    environment_audio() { bind_environment(manager, environment); }

    // In the order of the wind, rain and ocean enumerators below, which index this array.
    c_audio_environment_sound_set* sets[3] = {&environment.wind, &environment.rain, &environment.ocean};

    // Every playing loop holds a live looping voice at its gain, and the manager counts them.
    void expect_voices_match()
    {
        uint32_t playing = 0;
        for (c_audio_environment_sound_set* set : sets)
            for (const c_audio_environment_loop& loop : set->loops)
            {
                // A loop's handle may be empty, or its voice may have lost its source; both count
                // as silent.
                const mm_audio_source* source = loop.voice.get() != nullptr ? loop.voice.get()->source : nullptr;
                if (!loop.playing)
                {
                    EXPECT_EQ(source, nullptr) << loop.sound_id;
                    continue;
                }
                ++playing;
                // A failed ASSERT leaves only this helper, and the calling test carries on.
                ASSERT_NE(source, nullptr) << loop.sound_id;
                ALfloat gain = -1.0f;
                alGetSourcef(source->source, AL_GAIN, &gain);
                EXPECT_FLOAT_EQ(gain, loop.gain) << loop.sound_id;
                ALint looping = 0;
                alGetSourcei(source->source, AL_LOOPING, &looping);
                EXPECT_EQ(looping, AL_TRUE);
            }
        EXPECT_EQ(manager.active_environment_loops, playing);
    }

    c_audio_manager manager;
    c_audio_environment_manager environment;
};

TEST_F(environment_audio, levels_follow_intensity_height_depth_and_the_indoor_split)
{
    // Surface fades end a hair short of 1 (their divisor carries 0.0001).
    const float wind_at_sea = 20.0f / 20.0001f;
    const float rain_at_sea = 30.0f / 30.0001f;
    // Between 0.33 and 0.66 the first loop fades out as the second fades in: at 0.34 the second
    // has 0.01 / 0.33, about 0.03, and the first the rest.
    const float rain_q = (0.34f - 0.33f) / (0.66f - 0.33f);
    // About 0.5, which lies in the same middle band: wind_q is then 0.17 / 0.33, about 0.52, for
    // the second loop, and the first keeps 0.48.
    const float calm_55 = 45.0f / 90.0001f;
    const float wind_q = (calm_55 - 0.33f) / 0.33f;
    // Below 0.33 the first loop plays alone and scales with the intensity, here to about 0.3.
    const float calm_low = 0.1f / 0.33f;
    // From 0.66 to 1 the second loop hands over to the third; 0.83 is halfway, so each gets half.
    const float rain_r = (0.83f - 0.66f) / (1.0f - 0.66f);
    enum
    {
        wind,
        rain,
        ocean
    };
    // Levels 0 to 2 are the outdoor loops and 3 to 5 the indoor ones: an indoor factor of 0.25
    // moves a quarter of the rain from loop 0 to loop 3. Depth counts from the surface, so height
    // -8 under a surface at 2 is 10 m down and halves the wind.
    const struct
    {
        const char* name;
        int set;
        float height;  // listener height (and the ocean's height-fade input)
        float surface; // sea surface height
        float weather;
        float indoor;
        float levels[6];
        float intensity;
        float volume_factor;
    } cases[] = {
        {"rain at exactly 0.33", rain, 0, 0, 0.33f, 0, {rain_at_sea, 0, 0, 0, 0, 0}, 0.33f, rain_at_sea},
        {"rain just above 0.33", rain, 0, 0, 0.34f, 0,
         {(1 - rain_q) * rain_at_sea, rain_q * rain_at_sea, 0, 0, 0, 0}, 0.34f, rain_at_sea},
        {"heavy rain", rain, 0, 0, 0.83f, 0, {0, (1 - rain_r) * rain_at_sea, rain_r * rain_at_sea, 0, 0, 0}, 0.83f,
         rain_at_sea},
        {"rain a quarter indoors", rain, 0, 0, 0.33f, 0.25f,
         {0.75f * rain_at_sea, 0, 0, 0.25f * rain_at_sea, 0, 0}, 0.33f, rain_at_sea},
        {"calm wind at sea level", wind, 0, 0, 0, 0, {calm_low * wind_at_sea, 0, 0, 0, 0, 0}, 0.1f, wind_at_sea},
        {"calm wind at 55 m", wind, 55, 0, 0, 0, {1 - wind_q, wind_q, 0, 0, 0, 0}, calm_55, 1.0f},
        {"wind 10 m under the surface", wind, -8, 2, 0, 0, {calm_low * 0.5f, 0, 0, 0, 0, 0}, 0.1f, 10.0f / 20.0001f},
        {"wind 20 m under the surface", wind, -18, 2, 0, 0, {0, 0, 0, 0, 0, 0}, 0.1f, 0.0f},
        {"calm ocean at sea level", ocean, 0, 0, 0, 0, {0.2f / 0.33f, 0, 0, 0, 0, 0}, 0.2f, 1.0f},
        {"ocean at 30 m", ocean, 30, 0, 0, 0, {0, 0, 0, 0, 0, 0}, 0.2f, 1.0f - 30.0f / 30.0001f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_audio_environment_sound_set& set = *sets[c.set];
        set.listener_height = c.height;
        set.height_fade_input = c.set == ocean ? c.height : 0.0f;
        set.surface_height = c.surface;
        set.weather_intensity = c.weather;
        set.indoor_factor = c.indoor;
        environment.update(files);
        EXPECT_NEAR(set.intensity, c.intensity, 1e-6f);
        EXPECT_NEAR(set.volume_factor, c.volume_factor, 1e-5f);
        for (uint32_t i = 0; i < c_audio_environment_sound_set::loop_count; ++i)
        {
            EXPECT_NEAR(set.loops[i].gain, c.levels[i], 2e-5f) << "loop " << i;
            // At 30 m the ocean's level is not exactly 0 but about 0.000002. That is below the
            // 0.0001 needed to play, so its loop must be stopped.
            EXPECT_EQ(set.loops[i].playing, c.levels[i] >= 0.0001f) << "loop " << i;
        }
        expect_voices_match();
    }
}

TEST_F(environment_audio, a_stopped_set_stays_silent_and_volume_0_keeps_loops_playing)
{
    environment.update(files);
    ASSERT_TRUE(environment.wind.loops[0].playing) << "calm wind sounds at sea level";
    const uint32_t before = manager.active_environment_loops;

    // Stopping also latches the set: even full weather cannot restart it until stopped is cleared
    // below. The count falls by one because calm wind plays a single loop.
    environment.wind.stop_all(files);
    EXPECT_EQ(manager.active_environment_loops, before - 1);
    environment.wind.weather_intensity = 1.0f;
    environment.update(files);
    for (const c_audio_environment_loop& loop : environment.wind.loops)
        EXPECT_FALSE(loop.playing);
    expect_voices_match();

    environment.wind.stopped = 0;
    environment.update(files);
    EXPECT_TRUE(environment.wind.loops[c_audio_environment_sound_set::outdoor_high].playing);

    // The level decides starting and stopping; the volume only the gain.
    environment.ocean.environment_volume = 0.0f;
    environment.update(files);
    EXPECT_TRUE(environment.ocean.loops[0].playing);
    EXPECT_EQ(environment.ocean.loops[0].gain, 0.0f);
    expect_voices_match();

    // Stopping everything frees every voice.
    for (c_audio_environment_sound_set* set : sets)
        set->stop_all(files);
    EXPECT_EQ(manager.active_environment_loops, 0u);
    expect_voices_match();
}

} // namespace
