/*
 * Checks the fixed table that maps sound ids to file names, and the bank that loads those files
 * and shares their buffers. Sharing is tested by comparing reference blocks and counts, not
 * contents. Most table files do not exist in the test folder, so the bank also has to cope with
 * names that cannot be loaded. The last test goes through the audio manager, where an id has to
 * become a playing voice.
 */
#include "support/audio_test_support.h"
#include "test_ogg.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/audio/c_audio_sound_bank.h"

#include <gtest/gtest.h>

namespace
{

TEST(sound_table, names_every_id_as_its_runs_count)
{
    // The ids sit at the edges of numbered runs and where the numbering jumps: 335 is idle_10 but
    // 336 is idle_12, and after alert_09 at 484 the tortoise names are back at 01 by 492. Id 499
    // is the first one past the end and gives an empty name.
    const struct
    {
        uint32_t id;
        const char* name;
    } cases[] = {
        {0, "audio/ui/sfx_gen_interact.ogg"},
        {6, "audio/ui/sfx_gen_interact.ogg"},
        {9, "audio/fx2/tidehollow_setactivemission.ogg"},
        {21, "audio/fx/ocean_high_indoor.ogg"},
        {31, "audio/footsteps/cn_foot_concrete_dry_00.ogg"},
        {40, "audio/footsteps/cn_foot_concrete_dry_09.ogg"},
        {42, "audio/fx2/tidehollow_water_submerge_01.ogg"},
        {68, "audio/fx2/tidehollow_explosion_large_distant_03.ogg"},
        {79, "audio/fx3/tidehollow_smallengine_loop.ogg"},
        {114, "audio/fx4/crank_squeak_4.ogg"},
        {146, "audio/fx4/horror_sound_6.ogg"},
        {149, "audio/fx/connector_small.ogg"},
        {150, "audio/creature/badger_alert_01.ogg"},
        {295, "audio/creature/largedog_idle_loop.ogg"},
        {335, "audio/creature/seal_idle_10.ogg"},
        {336, "audio/creature/seal_idle_12.ogg"},
        {338, "audio/creature/seal_idle_14.ogg"},
        {483, "audio/creature/tortoise_alert_08.ogg"},
        {484, "audio/creature/tortoise_alert_09.ogg"},
        {492, "audio/creature/tortoise_alert_01.ogg"},
        {498, "audio/creature/tortoise_alert_07.ogg"},
        {499, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(audio_sound_file_name(c.id).c_str(), c.name) << c.id;
}

// A data folder with a few real sound files; the rest of the table is missing.
class sound_bank : public testing::Test
{
protected:
    void put_ogg(const std::string& name, uint32_t frames = 4410)
    {
        test_write_file(f.folder.file("rom/" + name), test_encode_ogg(test_tone(frames, 1, 22050), 1, 22050));
    }

    // A non-null handle is not enough: a failed load still yields a buffer object, whose OpenAL
    // name is 0.
    static bool playable(const c_audio_sound& sound)
    {
        return sound.buffer.get() != nullptr && sound.buffer.get()->buffer != 0;
    }

    audio_fixture f;
};

TEST_F(sound_bank, loads_each_file_once_and_shares_it_between_slots_and_names)
{
    put_ogg("audio/ui/sfx_gen_interact.ogg");
    put_ogg("audio/UI/sfx_gen_interact.ogg");
    put_ogg("audio/fx/wind_outdoor_low.ogg");
    c_audio_sound_bank bank;
    load_sound_bank(bank, f.files);

    // Ids 0 to 498 make 499 names, but 0 and 6 share one, which leaves 498 entries. Names whose
    // file is missing are listed too.
    ASSERT_EQ(bank.loaded_sounds.size(), 498u);
    EXPECT_STREQ(bank.get_slot(6).file_name.c_str(), "audio/ui/sfx_gen_interact.ogg");
    EXPECT_EQ(bank.get_slot(0).buffer.get_block(), bank.get_slot(6).buffer.get_block());
    EXPECT_TRUE(playable(bank.get_slot(0)));
    EXPECT_TRUE(playable(bank.get_slot(10)));
    // The slot, the list entry and the copy handed out here.
    c_audio_sound same = bank.get_sound(f.files, mm_string("audio/fx/wind_outdoor_low.ogg"));
    EXPECT_EQ(same.buffer.get_block(), bank.get_slot(10).buffer.get_block());
    EXPECT_EQ(same.buffer.get_block()->count, 3u);
    EXPECT_EQ(bank.loaded_sounds.size(), 498u);

    // Names are compared exactly: another letter case is another file.
    c_audio_sound other_case = bank.get_sound(f.files, mm_string("audio/UI/sfx_gen_interact.ogg"));
    EXPECT_EQ(bank.loaded_sounds.size(), 499u);
    EXPECT_TRUE(playable(other_case));
    EXPECT_NE(other_case.buffer.get_block(), bank.get_slot(0).buffer.get_block());
}

TEST_F(sound_bank, a_file_that_failed_is_never_tried_again)
{
    c_audio_sound_bank bank;
    // A missing file, a path that climbs out of the folder and an absolute path behave alike: the
    // caller gets a buffer object that holds no sound.
    const mm_string names[] = {mm_string("audio/fx/late.ogg"), mm_string("../outside.ogg"),
                               mm_string("/etc/passwd.ogg")};
    for (const mm_string& name : names)
    {
        c_audio_sound first = bank.get_sound(f.files, name);
        ASSERT_NE(first.buffer.get(), nullptr) << name.c_str();
        EXPECT_FALSE(playable(first)) << name.c_str();
    }
    // The file exists from here on, yet the remembered failure is what comes back, and the list
    // stays at one entry per name.
    put_ogg("audio/fx/late.ogg");
    c_audio_sound again = bank.get_sound(f.files, names[0]);
    EXPECT_FALSE(playable(again));
    EXPECT_EQ(bank.loaded_sounds.size(), 3u);
}

TEST_F(sound_bank, releasing_the_buffers_keeps_the_names_and_the_other_holders)
{
    put_ogg("audio/ui/sfx_gen_interact.ogg");
    c_audio_sound_bank bank;
    // A bank never filled has only empty slots, and still loads by name.
    EXPECT_TRUE(bank.get_slot(0).file_name.empty());
    EXPECT_EQ(bank.get_slot(0).buffer.get(), nullptr);
    // Asked for before the table is loaded, so this sound becomes entry 0 of the list, which the
    // last check relies on.
    c_audio_sound copy = bank.get_sound(f.files, mm_string("audio/ui/sfx_gen_interact.ogg"));

    load_sound_bank(bank, f.files);
    bank.release_buffers();
    for (uint32_t id = 0; id < audio_sound_count; ++id)
    {
        EXPECT_EQ(bank.get_slot(id).buffer.get(), nullptr) << id;
        EXPECT_STREQ(bank.get_slot(id).file_name.c_str(), audio_sound_file_name(id).c_str()) << id;
    }
    // Only the slots gave up their references; the list and this copy still hold the buffer, so it
    // stays alive.
    EXPECT_TRUE(playable(copy));
    EXPECT_EQ(copy.buffer.get_block(), bank.loaded_sounds.at(0)->buffer.get_block());
}

TEST_F(sound_bank, an_id_beyond_the_table_is_empty_and_plays_nothing)
{
    put_ogg("audio/ui/sfx_gen_interact.ogg");
    c_audio_manager manager;
    manager.load(f.audio, f.files, 1.0f);
    EXPECT_EQ(manager.bank.get_slot(499).buffer.get(), nullptr);
    EXPECT_TRUE(manager.bank.get_slot(UINT32_MAX).file_name.empty());
    for (uint32_t id : {499u, 1000u, UINT32_MAX})
        EXPECT_EQ(manager.play_sound(id, true, 1.0f).get(), nullptr) << id;
    // A null result alone could hide a voice that was claimed and then lost, so the voices are
    // checked as well.
    for (const mm_audio_source& voice : f.audio.voices)
        EXPECT_FALSE(voice.playing);
    // A valid id does play, which shows that the nulls above come from the ids and not from a
    // manager unable to play.
    EXPECT_NE(manager.play_sound(0, false, 1.0f).get(), nullptr);
}

} // namespace
