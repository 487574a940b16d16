/*
 * Runs a sound with start, loop and end parts through its states, idle, start, loop, end and idle
 * again, against a real pool of positional sounds. Every tick first updates the instance, which
 * requests sounds and sets their gains, and then the pool, which acts on those requests. The tests
 * watch the state, the handles for each part and the pool's pending list. Further cases cover
 * missing files, blending between layers, choosing one layer by index, and one-shot playback.
 */
#include "support/generated_sounds_fixture.h"

#include "engine/audio/looped_sound_instance.h"

#include <gtest/gtest.h>

namespace
{

const double here[3] = {1.0, 0.0, 0.0};

class looped_sound : public generated_sounds_fixture, public testing::Test
{
protected:
    // Stops the instance while the pool and the definition it points to still exist.
    ~looped_sound() override { instance.stop(); }

    void bind(const char* xml)
    {
        // The instance keeps a pointer to the definition, so that is filled first and must outlive
        // the binding.
        read_definition(definition, xml);
        instance.bind(&pool, &definition);
    }
    // One tick of a running (or stopping) component, then the pool's update.
    void tick(bool running, float blend_target = 0.0f)
    {
        instance.update(running, here, 1.0f, 1.0f, blend_target);
        pool.update();
    }

    c_sfx_definition definition;
    looped_sound_instance instance;
};

TEST_F(looped_sound, the_full_sequence_brings_the_loop_in_at_three_quarters_and_ends_clean)
{
    bind("<sfx_data sfx_name=\"starter\"><sfx_layers><sfx_layer sfx_filename_start=\"audio/fx4/jet_starter_start.ogg\" "
         "sfx_filename_loop=\"audio/fx4/jet_starter_loop.ogg\" sfx_filename_end=\"audio/fx4/jet_starter_end.ogg\"/>"
         "</sfx_layers></sfx_data>");
    ASSERT_NE(definition.layers.get(0).start_sound.buffer.get(), nullptr);
    instance.start_loop(1.0f, 1.0f, here);
    EXPECT_EQ(instance.state, looped_state_start);
    EXPECT_EQ(instance.mode, looped_sound_instance::mode_full);
    c_audio_positional_sound_handle start;
    // A second handle keeps the start sound readable after the instance has let go of its own, so
    // that its end can be checked below.
    start.assign(instance.start_handles[0]);
    ASSERT_TRUE(start.holds_sound());
    EXPECT_TRUE(start.get()->has_channel) << "it starts in the tick of the request";

    // The loop is asked for in the first tick in which more than 75 % had played.
    int ticks = 0;
    float played_before = 0.0f;
    while (!instance.loop_handles[0].holds_sound() && ticks < 100)
    {
        // Read before the tick, so it is the value the instance bases its decision on in that
        // tick.
        played_before = start.get()->played_fraction();
        tick(true);
        ++ticks;
    }
    EXPECT_GT(played_before, 0.75f);
    // 367 / 2116 is about 0.173, so the fraction seen must lie above 0.75 and at most at about
    // 0.923. A larger one would mean that an earlier tick had already passed 0.75 without asking
    // for the loop.
    EXPECT_LE(played_before - 367.0f / 2116.0f, 0.75f) << "not a tick later";
    EXPECT_EQ(instance.state, looped_state_start);
    EXPECT_FLOAT_EQ(instance.loop_handles[0].get()->gain, 0.0f) << "it fades in from silence";

    // The start sound plays on to its end while the loop fades in; the state changes only then.
    // The tick count runs on from the first loop, so 100 bounds both together.
    while (instance.state == looped_state_start && ticks < 100)
    {
        tick(true);
        ++ticks;
    }
    EXPECT_EQ(instance.state, looped_state_loop);
    EXPECT_FALSE(instance.start_handles[0].holds_sound());
    EXPECT_TRUE(start.get()->played_to_end());
    start.release();
    for (int i = 0; i < 15; ++i)
        tick(true);
    EXPECT_FLOAT_EQ(instance.loop_handles[0].get()->gain, 1.0f);
    EXPECT_TRUE(instance.loop_handles[0].get()->has_channel);

    // Stopping: the end sound at once at the layer's gain, start and loop fading out.
    tick(false);
    EXPECT_EQ(instance.state, looped_state_end);
    ASSERT_TRUE(instance.end_handles[0].holds_sound());
    EXPECT_FLOAT_EQ(instance.end_handles[0].get()->gain, 1.0f);
    // The first stopping tick changes the state and starts the end sound; the fade shows from this
    // second one.
    tick(false);
    EXPECT_LT(instance.loop_handles[0].get()->gain, 1.0f) << "fading from the step after the change";
    for (int i = 0; i < 20 && instance.state != looped_state_idle; ++i)
        tick(false);
    EXPECT_EQ(instance.state, looped_state_idle);
    EXPECT_EQ(instance.mode, looped_sound_instance::mode_full) << "the mode stays";
    EXPECT_EQ(instance.loop_fade.get(), 0.0f);
    EXPECT_EQ(instance.start_fade.get(), 0.0f);
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_FALSE(instance.start_handles[k].holds_sound());
        EXPECT_FALSE(instance.loop_handles[k].holds_sound());
        EXPECT_FALSE(instance.end_handles[k].holds_sound());
    }
    EXPECT_TRUE(pool.pending.empty());

    // An update without running from idle changes nothing.
    tick(false);
    EXPECT_EQ(instance.state, looped_state_idle);
    EXPECT_TRUE(pool.pending.empty());
}

TEST_F(looped_sound, a_missing_start_file_still_brings_the_loop_in)
{
    bind("<sfx_data><sfx_layers><sfx_layer sfx_filename_start=\"audio/fx4/no_such_start.ogg\" "
         "sfx_filename_loop=\"audio/fx4/jet_starter_loop.ogg\"/></sfx_layers></sfx_data>");
    // A single tick goes through the start state and into the loop, since a start sound that
    // cannot play must not hold the sequence up.
    tick(true);
    EXPECT_EQ(instance.state, looped_state_loop);
    EXPECT_TRUE(instance.loop_handles[0].holds_file(mm_string("audio/fx4/jet_starter_loop.ogg")));
    EXPECT_FALSE(instance.start_handles[0].holds_sound());
    for (int i = 0; i < 15; ++i)
        tick(true);
    EXPECT_FLOAT_EQ(instance.loop_handles[0].get()->gain, 1.0f);
    EXPECT_EQ(pool.pending.size(), 1u) << "the unplayable start sound ended in the pool";

    // Running again while the loop plays restarts nothing.
    const c_audio_positional_sound* loop = instance.loop_handles[0].get();
    tick(true);
    EXPECT_EQ(instance.loop_handles[0].get(), loop);
}

TEST_F(looped_sound, the_blend_level_weighs_neighbouring_layers)
{
    bind("<sfx_data><sfx_layers>"
         "<sfx_layer sfx_filename_loop=\"audio/fx/wind_outdoor_low.ogg\"/>"
         "<sfx_layer sfx_filename_loop=\"audio/fx/wind_outdoor_medium.ogg\"/>"
         "<sfx_layer sfx_filename_loop=\"audio/fx/wind_outdoor_high.ogg\" sfx_gain=\"0.8\"/>"
         "</sfx_layers></sfx_data>");
    const mm_string low("audio/fx/wind_outdoor_low.ogg");
    const mm_string medium("audio/fx/wind_outdoor_medium.ogg");
    const mm_string high("audio/fx/wind_outdoor_high.ogg");

    // From 0 to 1 takes ten calls.
    int calls = 0;
    // The level moves by at most 0.1 a call towards its target, so a sudden change of target is
    // heard as a glide.
    while (instance.blend_level < 1.0f && calls < 20)
    {
        tick(true, 1.0f);
        ++calls;
    }
    EXPECT_EQ(calls, 10);

    // At 0.5, layer 1 alone at weight 1; layer 2 started but silent.
    for (int i = 0; i < 20; ++i)
        tick(true, 0.5f);
    EXPECT_EQ(instance.blend_level, 0.5f);
    ASSERT_TRUE(instance.loop_handles[1].holds_file(medium));
    ASSERT_TRUE(instance.loop_handles[0].holds_file(high));
    EXPECT_FLOAT_EQ(instance.loop_handles[1].get()->gain, 1.0f);
    EXPECT_FLOAT_EQ(instance.loop_handles[0].get()->gain, 0.0f);

    // At 0.25, layers 0 and 1 at half weight each.
    for (int i = 0; i < 5; ++i)
        tick(true, 0.25f);
    EXPECT_EQ(instance.blend_level, 0.25f);
    ASSERT_TRUE(instance.loop_handles[0].holds_file(low));
    ASSERT_TRUE(instance.loop_handles[1].holds_file(medium));
    EXPECT_FLOAT_EQ(instance.loop_handles[0].get()->gain, 0.5f);
    EXPECT_FLOAT_EQ(instance.loop_handles[1].get()->gain, 0.5f);
    EXPECT_EQ(pool.pending.size(), 2u) << "the high loop was taken out when its handle changed hands";
}

// A start plays the entry asked for in its tick; while it plays, other entries asked for
// change nothing; an entry the definition lacks plays the first.
TEST_F(looped_sound, an_entry_index_chooses_the_layer_a_start_plays)
{
    bind("<sfx_data><sfx_layers>"
         "<sfx_layer sfx_filename_loop=\"audio/fx/wind_outdoor_low.ogg\"/>"
         "<sfx_layer sfx_filename_loop=\"audio/fx/wind_outdoor_medium.ogg\"/>"
         "<sfx_layer sfx_filename_loop=\"audio/fx/wind_outdoor_high.ogg\"/>"
         "</sfx_layers></sfx_data>");
    const mm_string low("audio/fx/wind_outdoor_low.ogg");
    const mm_string high("audio/fx/wind_outdoor_high.ogg");
    const auto step = [&](bool running, uint32_t entry) {
        instance.update_entry(running, here, 1.0f, 1.0f, entry);
        pool.update();
    };

    step(true, 2);
    EXPECT_EQ(instance.entry, 2u);
    ASSERT_TRUE(instance.loop_handles[0].holds_file(high));
    // Asks for entries 0 and 1 in turn for 20 ticks; the entry was fixed when the start was made.
    for (int i = 0; i < 20; ++i)
        step(true, uint32_t(i % 2));
    EXPECT_EQ(instance.entry, 2u);
    EXPECT_TRUE(instance.loop_handles[0].holds_file(high));
    EXPECT_FALSE(instance.loop_handles[1].holds_sound()) << "only the playing entry is updated";
    EXPECT_EQ(pool.pending.size(), 1u);

    // Released, it has no end sound and is idle at once; the next start takes a new entry.
    step(false, 0);
    EXPECT_EQ(instance.state, looped_state_idle);
    step(true, 7);
    EXPECT_TRUE(instance.loop_handles[0].holds_file(low)) << "no entry 7: the first layer";
    EXPECT_EQ(pool.pending.size(), 1u);
}

TEST_F(looped_sound, one_shots_pitch_and_an_unbound_instance)
{
    bind("<sfx_data><sfx_layers><sfx_layer sfx_filename_start=\"audio/fx4/button_click.ogg\" "
         "sfx_filename_end=\"audio/fx4/jet_starter_end.ogg\" sfx_gain=\"0.5\"/></sfx_layers></sfx_data>");

    // The pitch given to start is used as it is for the first play, clamped after.
    instance.start(1.0f, 10.0f, here, false);
    EXPECT_EQ(instance.mode, looped_sound_instance::mode_one_shot);
    EXPECT_EQ(instance.start_handles[0].get()->rate, 220500u);
    EXPECT_FLOAT_EQ(instance.start_handles[0].get()->gain, 0.5f);
    instance.set_blend_level(1.0f, 10.0f, 0.0f);
    EXPECT_EQ(instance.start_handles[0].get()->rate, 88200u);
    pool.update();
    for (int i = 0; i < 10 && instance.state != looped_state_idle; ++i)
    {
        instance.set_blend_level(1.0f, 1.0f, 0.0f);
        pool.update();
    }
    EXPECT_EQ(instance.state, looped_state_idle) << "a one-shot start ends idle, not in a loop";
    EXPECT_FALSE(instance.loop_handles[0].holds_sound());

    // The last argument picks the end sound instead of the start sound. Its gain is the caller's
    // 0.5 times the layer's 0.5, so 0.25.
    instance.start(0.5f, 1.0f, here, true);
    EXPECT_EQ(instance.state, looped_state_end);
    ASSERT_TRUE(instance.end_handles[0].holds_sound());
    EXPECT_FLOAT_EQ(instance.end_handles[0].get()->gain, 0.25f);
    EXPECT_FALSE(instance.start_handles[0].holds_sound());

    // Unbinding also takes the end sound that is still playing out of the pool. A later update
    // with running set finds no definition and must stay idle.
    instance.unbind();
    EXPECT_EQ(instance.definition, nullptr);
    EXPECT_TRUE(pool.pending.empty());
    instance.update(true, here, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(instance.state, looped_state_idle);
    EXPECT_TRUE(pool.pending.empty());
}

} // namespace
