/*
 * Loads the main menu without a window, runs one update and unloads it, checking the sound bank,
 * the volumes and the theme's stream at each stage.
 */
#include "game/app/c_application_state_menu.h"

#include "engine/audio/mm_audio_al.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

namespace
{

// The main menu without a window: the game's data folder, the null audio backend.
class main_menu_audio : public test_user_files
{
protected:
    main_menu_audio() { platform.audio.init(); }

    mm_platform platform;
    c_application_data data;
    c_application_state_menu menu;
};

TEST_F(main_menu_audio, loads_the_bank_at_the_set_volumes_plays_the_theme_and_lets_the_bank_go)
{
    ASSERT_NE(platform.audio.context, nullptr);
    data.persistent.volume_master = 0.5f;
    data.persistent.volume_music = 0.4f;
    menu.load(platform, data);
    EXPECT_EQ(menu.audio_manager.bank.loaded_sounds.size(), 498u);
    EXPECT_NE(menu.audio_manager.bank.get_slot(0).buffer.get()->buffer, 0u);
    EXPECT_FLOAT_EQ(platform.audio.voice_gain, 0.5f);
    // The music plays at master times music, 0.5 * 0.4 = 0.2, while the voice gain above is the
    // master alone.
    EXPECT_FLOAT_EQ(menu.audio_manager.music->volume, 0.2f);

    menu.update(platform, data);
    c_audio_music& music = *menu.audio_manager.music;
    EXPECT_EQ(music.current_track, 0u);
    ASSERT_NE(music.stream.get(), nullptr);
    ASSERT_NE(music.stream.get()->source, nullptr);
    EXPECT_FLOAT_EQ(music.stream.get()->volume, 0.2f);
    // Starts at -1, so a query that fails and writes nothing cannot match 0.2.
    ALfloat gain = -1.0f;
    alGetSourcef(music.stream.get()->source->source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.2f);

    menu.unload(platform, data);
    // The bank has to drop its buffers in unload, while the audio context they belong to still
    // exists.
    for (uint32_t id = 0; id < audio_sound_count; ++id)
        EXPECT_EQ(menu.audio_manager.bank.get_slot(id).buffer.get(), nullptr) << id;
    platform.audio.shutdown();
}

} // namespace
