/*
 * Checks how the pool of positional sounds shares its limited channels: what a sound's gain, rate
 * and audibility come to, who gets a channel, and when a sound ends. A request queues a record in
 * the pool and may start a voice at once; later updates advance the records, rank them by
 * audibility and hand channels over. Gain and audibility are separate values: gain sets how loud
 * the voice plays, audibility decides who keeps a channel. Tests hold records through handles and
 * compare them with the state of the OpenAL source. Distances are measured from a listener at the
 * origin.
 */
#include "support/positional_pool_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

class positional_manager : public positional_pool_fixture, public testing::Test
{
};

TEST_F(positional_manager, gains_enter_clamped_and_play_at_the_channel_gain)
{
    const c_audio_sound sound = tone("a.wav", 6000);
    const struct
    {
        float gain;
        float played;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {0.5f, 0.5f}};
    // The cases with a played gain of 0 still expect a voice: a sound's own gain does not cost it
    // the channel.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gain);
        const double here[3] = {0.0, 0.0, 0.0};
        c_audio_positional_sound_handle h = pool.play_sound(sound, here, 5.0f, 30.0f, c.gain, 1.0f, 1.0f, true, false);
        EXPECT_FLOAT_EQ(h.get()->gain, c.played);
        mm_audio_source* voice = voice_of(*h.get());
        ASSERT_NE(voice, nullptr) << "a sound within range starts in the tick of its request";
        EXPECT_FLOAT_EQ(source_float(*voice, AL_GAIN), c.played);
        EXPECT_EQ(source_int(*voice, AL_LOOPING), AL_TRUE);
        // The gain is checked again after an update, since the update must arrive at the same
        // value as the request did.
        pool.update();
        EXPECT_FLOAT_EQ(source_float(*voice, AL_GAIN), c.played);
        // Frees the channel before the next case, which the two checks after the loop rely on.
        h.remove_and_release();
    }
    EXPECT_TRUE(pool.pending.empty());
    EXPECT_EQ(channels_used(), 0u);
}

TEST_F(positional_manager, the_rate_follows_the_pitch_and_stays_in_range)
{
    const c_audio_sound sound = tone("a.wav", 6000);
    const struct
    {
        // The rate is the file's 24000 Hz times the pitch. Pitches that are zero, negative or not
        // finite give 0, a finite one too large for the integer is held at UINT32_MAX, and 1e-9
        // gives 0.000024, which truncates to 0.
        float pitch;
        uint32_t rate;
    } cases[] = {
        {1.0f, 24000}, {1.5f, 36000}, {0.0f, 0}, {-1.0f, 0}, {NAN, 0}, {INFINITY, 0}, {1e30f, UINT32_MAX}, {1e-9f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        // 100 m is far beyond the outer range of 30 m, so this looks at the record's numbers
        // without needing a voice.
        const double far[3] = {100.0, 0.0, 0.0};
        c_audio_positional_sound_handle h = pool.play_sound(sound, far, 5.0f, 30.0f, 1.0f, c.pitch, 1.0f, false, false);
        EXPECT_EQ(h.get()->rate, c.rate);
        EXPECT_EQ(h.get()->length, 6000u);
        h.remove_and_release();
    }
    // Without a buffer there is no rate and no length.
    c_audio_sound missing;
    missing.file_name = mm_string("missing.ogg");
    c_audio_positional_sound_handle h = play_at(missing, 0.0, false);
    EXPECT_EQ(h.get()->rate, 0u);
    EXPECT_EQ(h.get()->length, 0u);
    EXPECT_EQ(h.get()->has_channel, 0);
    // With a length of 0 there is nothing left to play, so the record leaves the queue although
    // the handle still holds it.
    pool.update();
    EXPECT_TRUE(pool.pending.empty()) << "a one-shot that did not load ends at the first update";
}

TEST_F(positional_manager, channel_gain_by_distance_ranges_and_muffle)
{
    const c_audio_sound sound = tone("a.wav", 6000);
    // A record filled in by hand and never queued: the gain is computed from its fields and the
    // pool's muffle flags alone.
    c_audio_positional_sound record;
    record.sound = sound;
    record.gain = 0.8f;
    const struct
    {
        float inner;
        float outer;
        double distance;
        bool underwater;
        bool character;
        // Between the ranges the gain falls in a straight line: at 17.5 m it is 0.8 * (30 - 17.5)
        // / 25 = 0.4. Underwater, 2 m counts as 8 m, which gives 0.8 * 22 / 25 = 0.704. Equal
        // ranges would make the divisor 0, so they have cases of their own.
        float gain;
    } cases[] = {
        {5.0f, 30.0f, 2.0, false, false, 0.8f},
        {5.0f, 30.0f, 17.5, false, false, 0.4f},
        {5.0f, 30.0f, 30.0, false, false, 0.0f},
        {10.0f, 10.0f, 9.99, false, false, 0.8f}, // equal ranges: full inside
        {10.0f, 10.0f, 10.0, false, false, 0.0f}, // and nothing at the edge
        {10.0f, 10.0f, 11.0, false, false, 0.0f},
        {5.0f, 30.0f, 2.0, true, false, 0.8f * (30.0f - 8.0f) / 25.0f},
        {5.0f, 30.0f, 2.0, true, true, 0.0f}, // counts as 32 m
        {5.0f, 0.0f, 0.0, false, false, 0.0f},  // no outer range: silent
        {5.0f, -3.0f, 0.0, false, false, 0.0f},
        {5.0f, NAN, 0.0, false, false, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inner << "/" << c.outer << " at " << c.distance);
        record.range_inner = c.inner;
        record.range_outer = c.outer;
        record.position[0] = c.distance;
        pool.effects.muffle_underwater = c.underwater;
        pool.effects.muffle_character = c.character;
        // Both flags are set anew for each case, so none inherits the muffling of the one before.
        EXPECT_NEAR(pool.compute_channel_gain(record), c.gain, 1e-6f);
    }
}

TEST_F(positional_manager, both_muffle_flags_silence_a_near_sound_but_keep_its_channel)
{
    c_audio_positional_sound_handle h = play_at(tone("a.wav", 6000), 2.0);
    pool.update();
    const int32_t channel = channel_of(h.get());
    const float audibility = h.get()->audibility;
    ASSERT_GE(channel, 0);
    EXPECT_FLOAT_EQ(source_float(*voice_of(*h.get()), AL_GAIN), 1.0f);

    // With both flags 2 m counts as 32 m, beyond the outer range, and the gain drops to 0.
    // Audibility leaves the muffling out, so the sound keeps its channel and its voice and can be
    // heard again without a restart.
    pool.effects.muffle_underwater = true;
    pool.effects.muffle_character = true;
    pool.update();
    EXPECT_EQ(channel_of(h.get()), channel);
    EXPECT_EQ(h.get()->audibility, audibility);
    EXPECT_FLOAT_EQ(source_float(*voice_of(*h.get()), AL_GAIN), 0.0f);
}

TEST_F(positional_manager, like_sounds_halve_for_each_louder_one)
{
    const c_audio_sound boom = tone("boom.wav", 60000);
    const c_audio_sound other = tone("other.wav", 60000);
    c_audio_positional_sound_handle a = play_at(boom, 0.0);
    c_audio_positional_sound_handle b = play_at(boom, 0.0);
    c_audio_positional_sound_handle c = play_at(boom, 15.0);
    c_audio_positional_sound_handle d = play_at(other, 20.0);
    pool.update();
    // Audibility falls with the square of the distance: (30² - 15²) / 30² = 0.75. Two louder
    // sounds of the same file halve it twice, to 0.1875. The two at 0 m are equally loud, so
    // neither masks the other.
    const float at_15 = (900.0f - 225.0f) / 900.0f;
    EXPECT_FLOAT_EQ(a.get()->audibility, 1.0f);
    EXPECT_FLOAT_EQ(b.get()->audibility, 1.0f);
    EXPECT_FLOAT_EQ(c.get()->audibility, at_15 / 4.0f);
    EXPECT_FLOAT_EQ(d.get()->audibility, (900.0f - 400.0f) / 900.0f) << "another file is not masked";

    // Beyond the outer range a sound is queued but takes no channel, now or later.
    c_audio_positional_sound_handle far = play_at(other, 31.0);
    EXPECT_EQ(far.get()->has_channel, 0);
    pool.update();
    pool.update();
    EXPECT_EQ(far.get()->has_channel, 0);
    EXPECT_EQ(far.get()->audibility, 0.0f);

    // A sound without an outer range (a peer may send one) is silent wherever it is.
    const double here[3] = {0.0, 0.0, 0.0};
    // Squared, a range of -30 would pass for 30 and give full audibility at 0 m, so the sign has
    // to count before the formula does.
    c_audio_positional_sound_handle no_range = pool.play_sound(other, here, 5.0f, -30.0f, 1.0f, 1.0f, 1.0f, true, true);
    EXPECT_EQ(no_range.get()->has_channel, 0);
    pool.update();
    EXPECT_EQ(no_range.get()->has_channel, 0);
    EXPECT_EQ(no_range.get()->audibility, 0.0f);
    // All six are queued, but only the four within range hold channels.
    EXPECT_EQ(pool.pending.size(), 6u);
    EXPECT_EQ(channels_used(), 4u);
}

// Sixteen looping sounds at 1 m to 16 m, each of its own file, so the farthest is the least
// audible.
class full_pool : public positional_manager
{
protected:
    // Distinct files keep the sounds from masking one another, so distance alone sets their order.
    full_pool()
    {
        for (uint32_t i = 0; i < 16; ++i)
            playing.push_back(play_at(tone("s" + std::to_string(i) + ".wav", 60000), 1.0 + i));
        pool.update();
    }

    std::vector<c_audio_positional_sound_handle> playing;
};

TEST_F(full_pool, a_newcomer_takes_a_channel_only_when_strictly_louder_than_the_quietest)
{
    ASSERT_EQ(channels_used(), 16u);
    // The plain pointer stays usable below because the handle in the list still holds the record,
    // even after it loses its channel.
    c_audio_positional_sound* quietest = playing.back().get();
    const int32_t channel = channel_of(quietest);

    // At the same 16 m the audibility is equal, and a tie leaves the channel where it is.
    // Otherwise two equal sounds could take it from each other again and again.
    c_audio_positional_sound_handle as_loud = play_at(tone("n1.wav", 60000), 16.0);
    EXPECT_EQ(as_loud.get()->has_channel, 0);
    EXPECT_EQ(channel_of(quietest), channel);

    // At 15.5 m audibility is (900 - 240.25) / 900 = 0.733 against 0.716 at 16 m, just enough to
    // take over.
    c_audio_positional_sound_handle louder = play_at(tone("n2.wav", 60000), 15.5);
    EXPECT_EQ(channel_of(louder.get()), channel) << "in the tick of its request";
    EXPECT_EQ(quietest->has_channel, 0);
    EXPECT_EQ(voice_of(*quietest), nullptr) << "the quietest sound's voice was stopped";
    EXPECT_NE(voice_of(*louder.get()), nullptr);
    // The loser stays queued without a channel: 16 sounds and the two newcomers.
    EXPECT_EQ(pool.pending.size(), 18u);
}

TEST_F(full_pool, the_seventeenth_waits_until_a_louder_one_ends_and_starts_from_the_beginning)
{
    // The nearest becomes a one-shot of a second: it ends after 60 updates.
    playing.front().remove_and_release();
    c_audio_positional_sound_handle ending = play_at(tone("short.wav", tone_rate), 1.0, false);
    // At 20 m it is quieter than the remaining loops, the farthest of which is at 16 m. Its 600000
    // frames are long enough that it does not run out while it waits.
    c_audio_positional_sound_handle waiting = play_at(tone("long.wav", 600000), 20.0, false);
    pool.update();
    ASSERT_TRUE(ending.get()->has_channel);
    EXPECT_EQ(waiting.get()->has_channel, 0);

    // One update came before the loop and 58 run in it, so the short sound has had 59 of its 60
    // here.
    for (int i = 1; i < 59; ++i)
        pool.update();
    EXPECT_TRUE(ending.get()->has_channel) << "still playing";
    pool.update();
    EXPECT_EQ(ending.get()->has_channel, 0) << "ended in its 60th update";
    EXPECT_EQ(waiting.get()->has_channel, 0) << "the channel is given at the next update";
    // A waiting record advances as if it were heard: 60 updates of 400 frames make one second.
    EXPECT_EQ(waiting.get()->play_position, tone_rate);

    pool.update();
    ASSERT_TRUE(waiting.get()->has_channel);
    mm_audio_source* voice = voice_of(*waiting.get());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(source_int(*voice, AL_BUFFER), ALint(waiting.get()->sound.buffer.get()->buffer));
    // The record counts on, the voice starts at the head of the file (a second of waiting
    // lies between the two).
    EXPECT_LT(source_int(*voice, AL_SAMPLE_OFFSET), ALint(tone_rate / 2));
    // The 15 remaining loops and the sound that waited; the ended one-shot has left the queue.
    EXPECT_EQ(pool.pending.size(), 16u);
}

TEST_F(positional_manager, released_one_shots_play_out_and_released_loops_stay_until_stop_all)
{
    // The returned handle is dropped at once, and the pool alone keeps the sound going.
    play_at(tone("shot.wav", 1000), 3.0, false);
    c_audio_positional_sound_handle loop = play_at(tone("loop.wav", 1000), 3.0, true);
    loop.release();
    EXPECT_EQ(pool.pending.size(), 2u);
    EXPECT_EQ(channels_used(), 2u);
    // 1000 frames at 400 per update last into the third update: 800 frames after two, 1200 after
    // three.
    for (int i = 0; i < 3; ++i)
        pool.update();
    EXPECT_EQ(pool.pending.size(), 1u) << "the one-shot ended in its third update";
    // 100 updates are 40000 frames, 40 rounds of the loop, and it still holds its channel.
    for (int i = 0; i < 100; ++i)
        pool.update();
    ASSERT_EQ(pool.pending.size(), 1u);
    EXPECT_EQ(channels_used(), 1u);

    pool.stop_all();
    EXPECT_TRUE(pool.pending.empty());
    EXPECT_EQ(channels_used(), 0u);
}

TEST_F(positional_manager, a_moved_sound_follows_its_handle_and_leaves_by_remove_sound)
{
    c_audio_positional_sound_handle h = play_at(tone("a.wav", 6000), 0.0);
    c_audio_positional_sound_handle copy;
    copy.assign(h);
    EXPECT_EQ(copy.pool, &pool);
    // The position is written straight into the record, and the next update picks it up. 40 m is
    // outside the range of 30 m, 10 m is inside again.
    h.get()->position[0] = 40.0;
    pool.update();
    EXPECT_EQ(h.get()->has_channel, 0) << "out of range: it lost its channel";
    h.get()->position[0] = 10.0;
    pool.update();
    EXPECT_TRUE(h.get()->has_channel);

    // Takes the sound out of the pool for every holder and empties this handle only, so the copy
    // is left with a record that has no channel.
    h.remove_and_release();
    EXPECT_EQ(h.pool, nullptr);
    EXPECT_TRUE(pool.pending.empty());
    EXPECT_EQ(channels_used(), 0u);
    ASSERT_TRUE(copy.holds_sound()) << "the record lives on while a handle holds it";
    EXPECT_EQ(copy.get()->has_channel, 0);
    // Passing no record is allowed and has to leave the pool as it was.
    pool.remove_sound(nullptr);
}

TEST_F(positional_manager, the_snapshot_copies_the_channels_at_the_end_of_an_update)
{
    c_audio_positional_channel_view views[c_audio_positional_manager::channel_count];
    pool.read_channel_snapshot(views);
    EXPECT_FALSE(views[0].occupied);

    const double here[3] = {10.0, 0.0, 0.0};
    c_audio_positional_sound_handle h =
        pool.play_sound(tone("audio/fx/wind_outdoor_low.wav", 6000), here, 5.0f, 30.0f, 0.5f, 1.5f, 1.0f, true, false);
    pool.read_channel_snapshot(views);
    EXPECT_FALSE(views[0].occupied) << "published by the update, not by the request";

    pool.update();
    pool.read_channel_snapshot(views);
    EXPECT_TRUE(views[0].occupied);
    EXPECT_STREQ(views[0].file_name.c_str(), "audio/fx/wind_outdoor_low.wav");
    // The view shows the sound's own gain, not the one its voice plays at: at 10 m the distance
    // would bring 0.5 down to 0.4.
    EXPECT_FLOAT_EQ(views[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(views[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(views[0].audibility, (900.0f - 100.0f) / 900.0f);
    for (uint32_t c = 1; c < c_audio_positional_manager::channel_count; ++c)
        EXPECT_FALSE(views[c].occupied) << c;

    // Stopping everything publishes the emptied channels itself; no update runs before the next
    // read.
    pool.stop_all();
    pool.read_channel_snapshot(views);
    EXPECT_FALSE(views[0].occupied);
    EXPECT_TRUE(views[0].file_name.empty());
    EXPECT_EQ(views[0].gain, 0.0f);
}

} // namespace
