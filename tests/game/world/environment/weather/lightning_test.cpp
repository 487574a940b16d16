/*
 * Checks which thunder a strike plays, how long the decoded thunders last and the course of a
 * strike from flash to fading glow. The sound tests go through lightning_rig, which loads the
 * sounds and asks the OpenAL sources what they hold; the flash tests use a bare c_scene_lightning
 * and a manager with no audio set. strike begins the sequence and each update moves it on one
 * step, through 15 flashing steps and then a shrinking glow.
 */
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/environment/weather/c_scene_lightning.h"

#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{

// The lightning with the game's generated bolts and thunders, on the null audio backend.
class lightning_rig
{
public:
    lightning_rig()
    {
        // Audio is initialised and handed to the manager before load, so that the sound buffers
        // have an audio context to be made in.
        audio.init();
        manager.audio = &audio;
        lightning.load(files, resources);
    }
    // The body runs before the members are destroyed, so resources is still there for the release.
    ~lightning_rig() { lightning.release(resources); }

    // The band (0 close, 1 mid, 2 far) of the thunders now on a voice; -1 for none or several.
    int sounding_band()
    {
        // A set, so several voices with thunders of the same band still give that band.
        std::set<int> bands;
        for (const mm_audio_source& voice : audio.voices)
        {
            ALint buffer = 0;
            alGetSourcei(voice.source, AL_BUFFER, &buffer);
            // The sounds lie in runs of sounds_per_band, so dividing the index by it gives the
            // band. Buffer 0 means a source has nothing attached, and is left out so that it
            // cannot match a sound without a buffer.
            for (uint32_t i = 0; i < c_scene_lightning::sound_count; ++i)
                if (buffer != 0 && uint32_t(buffer) == lightning.sounds[i].buffer.get()->buffer)
                    bands.insert(int(i / c_scene_lightning::sounds_per_band));
        }
        return bands.size() == 1 ? *bands.begin() : -1;
    }

    // Members are destroyed in reverse order, so audio, declared first, outlives the lightning and
    // its sounds.
    mm_audio audio;
    c_audio_manager manager;
    mm_file_system files;
    c_resource_manager_deferred resources;
    c_scene_lightning lightning;
};

TEST(lightning, the_thunder_is_chosen_by_the_listeners_distance)
{
    // The limits belong to the farther band: 1999 m is close and 2000 m mid, 3499 m mid and 3500 m
    // far.
    struct
    {
        double distance;
        int band;
    } cases[] = {{0.0, 0}, {1999.0, 0}, {2000.0, 1}, {3499.0, 1}, {3500.0, 2}, {20000.0, 2}};
    for (const auto& c : cases)
    {
        // A new rig per case leaves no earlier thunder on a voice to blur the answer.
        lightning_rig rig;
        rig.lightning.strike(rig.manager, {100.0, 5.0, -40.0}, {100.0, 5.0, -40.0 + c.distance}, 0.5f);
        EXPECT_EQ(rig.sounding_band(), c.band) << c.distance << " m";
    }
}

TEST(lightning, every_generated_thunder_decodes_to_two_to_six_seconds)
{
    lightning_rig rig;
    for (const c_audio_sound& sound : rig.lightning.sounds)
    {
        const mm_sound_buffer* buffer = sound.buffer.get();
        ASSERT_NE(buffer, nullptr);
        ASSERT_NE(buffer->buffer, 0u) << sound.file_name.c_str();
        // Checked first because the frame count is divided by it below.
        ASSERT_GT(buffer->sample_rate, 0u);
        const double seconds = double(buffer->frames) / double(buffer->sample_rate);
        EXPECT_GE(seconds, 2.0) << sound.file_name.c_str();
        EXPECT_LE(seconds, 6.0) << sound.file_name.c_str();
    }
}

TEST(lightning, a_strike_flashes_for_15_updates_changing_the_bolt_every_5_then_the_glow_fades)
{
    c_scene_lightning lightning;
    EXPECT_FALSE(lightning.is_active());
    EXPECT_EQ(lightning.light.range, 10000.0f);
    EXPECT_EQ(lightning.light.radius, 100.0f);
    EXPECT_EQ(lightning.light.id, mm_string("lightning_omni"));
    c_audio_manager silent;
    const mm_vec3_f64 at{300.0, 0.0, -700.0};
    lightning.strike(silent, {0.0, 0.0, 0.0}, at, 1.0f);
    EXPECT_TRUE(lightning.is_active());
    EXPECT_TRUE(lightning.is_flashing());
    EXPECT_EQ(lightning.visible, 1);
    EXPECT_EQ(lightning.glow, 1.0f);
    expect_near(lightning.light.get_position(), at);
    expect_near(lightning.strike_position_prev, at);

    // A new rotation is due on steps 0, 5 and 10. The glow is 1 right after the strike, drops to
    // 0.425 on the first update and holds there through the flash.
    for (uint32_t step = 0; step < 15; ++step)
    {
        const mm_mat3 before = lightning.bolt_rotation;
        ASSERT_TRUE(lightning.is_flashing());
        lightning.update();
        const bool turned = std::memcmp(&before, &lightning.bolt_rotation, sizeof(before)) != 0;
        EXPECT_EQ(turned, step % 5 == 0) << "step " << step;
        EXPECT_LT(lightning.bolt_index, 3u);
        EXPECT_GE(lightning.light.intensity, 0.1f);
        EXPECT_LE(lightning.light.intensity, 10000.0f);
        EXPECT_NEAR(lightning.light.color.x, lightning.light.intensity * 9.0f, lightning.light.intensity * 1e-5f);
        EXPECT_NEAR(lightning.glow, 0.425f, 1e-6f);
    }
    EXPECT_EQ(lightning.light.intensity, 10000.0f) << "the last step is at full strength";
    expect_near(lightning.light.color, {90000.0f, 90000.0f, 90000.0f}, 0.0f);
    EXPECT_FALSE(lightning.is_flashing());

    // Repeats the fade in the same single precision: 0.425 * 0.85^n first falls below 0.0001 at n
    // = 52.
    float glow = 0.425f;
    uint32_t fading = 0;
    while (!(glow < 0.0001f))
    {
        glow *= 0.85f;
        ++fading;
    }
    // The first 51 fading updates must leave the strike active; the one after the loop ends it.
    for (uint32_t i = 0; i + 1 < fading; ++i)
    {
        lightning.update();
        ASSERT_TRUE(lightning.is_active()) << i;
    }
    lightning.update();
    EXPECT_FALSE(lightning.is_active());
    EXPECT_EQ(lightning.visible, 0);
    EXPECT_EQ(fading, 52u);
}

TEST(lightning, a_second_strike_during_a_flash_restarts_it_at_the_new_place)
{
    c_scene_lightning lightning;
    c_audio_manager silent;
    lightning.strike(silent, {0.0, 0.0, 0.0}, {10.0, 0.0, 10.0}, 1.0f);
    // Seven updates in, the first flash has 8 left, so still flashing 14 updates after the second
    // strike shows that the count began again.
    for (int i = 0; i < 7; ++i)
        lightning.update();
    const mm_vec3_f64 second{-500.0, 20.0, 900.0};
    lightning.strike(silent, {0.0, 0.0, 0.0}, second, 1.0f);
    EXPECT_EQ(lightning.flash_step, 0u);
    EXPECT_EQ(lightning.glow, 1.0f);
    expect_near(lightning.strike_position, second);
    expect_near(lightning.strike_position_prev, second);
    expect_near(lightning.light.get_position(), second);
    for (int i = 0; i < 14; ++i)
        lightning.update();
    EXPECT_TRUE(lightning.is_flashing()) << "a full 15 updates again";
    lightning.update();
    EXPECT_FALSE(lightning.is_flashing());
}

} // namespace
