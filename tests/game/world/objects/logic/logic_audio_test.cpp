/*
 * Checks how a logic audio node turns a trigger into a bounded stretch of sound, and what it takes
 * from an XML node with missing keys. The fixture's horn() puts a node in its tile, adds three
 * short tones to the pool's files and binds the tile, which hands the node its sounds.
 * playing_updates() then steps node and sound pool together and counts the updates spent in the
 * start or loop state.
 */
#include "support/positional_pool_fixture.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <gtest/gtest.h>

namespace
{

class logic_audio_test : public ::testing::Test
{
protected:
    positional_pool_fixture pool;
    c_audio_sound_bank bank;
    c_scene_tile_definition tile;

    c_scene_object_logic_audio* horn(uint32_t duration)
    {
        c_scene_object_logic_audio* audio =
            scene_object_create_logic_audio(tile.audio_logic_nodes, 1, mm_string("horn"), mm_mat4_f64{});
        pool.tone("audio/horn_start.wav", 2400);
        pool.tone("audio/horn_loop.wav", 2400);
        pool.tone("audio/horn_end.wav", 2400);
        audio->start_filename = mm_string("audio/horn_start.wav");
        audio->loop_filename = mm_string("audio/horn_loop.wav");
        audio->end_filename = mm_string("audio/horn_end.wav");
        audio->audio_gain = 1.0f;
        audio->play_duration = duration;
        // Comes last because binding finds the sounds by file name, so the names have to be set by
        // then.
        tile.bind_logic_targets(nullptr, &pool.f.files, &bank, &pool.pool);
        return audio;
    }
    // Updates in which the player was asked to play (start or loop).
    int playing_updates(c_scene_object_logic_audio* audio, int updates)
    {
        int playing = 0;
        for (int i = 0; i < updates; ++i)
        {
            // The node decides first and the pool advances after it, so the state counted below is
            // the one at the end of a whole tick.
            audio->update(nullptr);
            pool.pool.update();
            if (audio->player.state == looped_state_start || audio->player.state == looped_state_loop)
                ++playing;
        }
        return playing;
    }
};

} // namespace

TEST_F(logic_audio_test, a_trigger_plays_for_one_update_less_than_its_duration_and_is_not_extended)
{
    c_scene_object_logic_audio* audio = horn(300);
    EXPECT_TRUE(audio->player.start_sound.buffer.get() != nullptr) << "sounds taken from the bank";
    audio->trigger();
    EXPECT_EQ(playing_updates(audio, 100), 100);
    audio->trigger();
    // With the 100 counted before, 100 + 199 = 299 = 300 - 1. A restart by the second trigger
    // would make this count 299. The 101 updates left over let the end sound finish.
    EXPECT_EQ(playing_updates(audio, 300), 199);
    EXPECT_EQ(audio->player.state, looped_state_idle) << "the end sound has played out";
    audio->trigger();
    EXPECT_EQ(playing_updates(audio, 1), 1) << "a new cycle after the end";
}

TEST_F(logic_audio_test, durations_of_0_and_1_never_play)
{
    // One less than 1 is no update at all, and 0 must not wrap round to a huge unsigned count.
    for (uint32_t duration : {0u, 1u})
    {
        c_scene_object_logic_audio* audio = horn(duration);
        audio->set_active(false);
        EXPECT_EQ(playing_updates(audio, 5), 0) << duration;
    }
}

TEST(logic_audio, a_file_without_a_gain_plays_silently_and_one_without_the_underwater_key_is_unaffected)
{
    mm_xml_archive archive(false);
    ASSERT_TRUE(archive.parse(mm_string("<logic play_duration=\"5\"/>")));
    c_scene_object_logic_audio audio;
    audio.serialise_xml(archive, archive.child_element(&archive, "logic"));
    EXPECT_EQ(audio.audio_gain, 0.0f);
    // A missing key is read as false and replaces the constructor's true, which the node made in
    // code below still has.
    EXPECT_FALSE(audio.audio_underwater_affected);
    EXPECT_EQ(audio.play_duration, 5u);
    c_scene_object_logic_audio made;
    EXPECT_TRUE(made.audio_underwater_affected);
}
