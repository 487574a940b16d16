/*
 * Drives the music controller tick by tick against a real audio mixer and generated tracks, and
 * checks which track plays, where it starts and how it fades. A test writes the controller's
 * inputs through request(), advances time through tick(), and then reads the controller, its
 * stream and the OpenAL source. A tick is the only clock: 60 of them make a second, so expected
 * times are written as tick counts. Copies of the stream handle let a test follow an old stream
 * after the controller has moved on.
 */
#include "support/audio_test_support.h"

#include "engine/audio/c_audio_music.h"
#include "engine/audio/mm_audio_al.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The music plays on OpenAL's loopback device: every tick renders exactly one sixtieth of
// a second.
constexpr uint32_t rate = 24000;
// At 24000 Hz a tick is 400 frames, or 800 bytes of 16-bit mono. A tile of six seconds is 144000
// frames, 288000 bytes and 360 ticks, and a track of three tiles lasts 1080 ticks. The rate has to
// divide by 60 without remainder, or the exact byte offsets below would drift from the tick count.
constexpr uint32_t frames_per_tick = rate / 60;
constexpr uint32_t bytes_per_tick = frames_per_tick * 2;
constexpr uint32_t tile_frames = rate * 6;
constexpr uint32_t tile_bytes = tile_frames * 2;
constexpr uint32_t tiles_per_track = 3;

constexpr uint32_t theme = 0;
constexpr uint32_t low = 1;
constexpr uint32_t mid = 2;
constexpr uint32_t high = 3;
constexpr uint32_t none = c_audio_music::track_none;

class music_on_ticks : public testing::Test
{
protected:
    // Writes the rom folder the controller streams from: three wave tiles for each of the four
    // tracks and an xml that lists them in playing order. The tone argument rises from 200 to 500
    // in steps of 100, so the tracks differ in content but not in length.
    music_on_ticks()
    {
        const char* tracks[] = {"main_theme", "mood_low", "mood_mid", "mood_high"};
        for (uint32_t t = 0; t < 4; ++t)
        {
            std::string xml = "<audio_tile><tiles>";
            for (uint32_t i = 0; i < tiles_per_track; ++i)
            {
                std::string tile = "audio/music/" + std::string(tracks[t]) + "_" + std::to_string(i) + ".wav";
                test_write_file(f.folder.file("rom/" + tile),
                                test_wave_file(1, rate, test_tone(tile_frames, 1, rate, 200.0f + 100.0f * t)));
                xml += "<tile file_name=\"" + tile + "\" data_size=\"" + std::to_string(tile_bytes) + "\"/>";
            }
            test_write_file(f.folder.file("rom/audio/music/" + std::string(tracks[t]) + ".xml"),
                            xml + "</tiles></audio_tile>");
        }
    }

    // One tick: the controller, the audio update of a sixtieth of a second, and the mix.
    void tick(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            // The controller runs before the audio update, so a stream it starts is already heard
            // in the same tick. For the same reason it sees a stream that ended in the audio
            // update only one tick later.
            music.update(audio, files);
            {
                // The lock covers the audio update alone and is released before the mix is
                // rendered.
                mm_ticket_lock_guard guard(&audio.lock);
                audio.update(1.0f / 60.0f, audio.listener_position, files);
            }
            // Silence needs no mixing.
            if (audio.stream_sources[0].playing || audio.stream_sources[1].playing)
                f.render(frames_per_tick);
        }
    }

    void request(uint32_t mood, bool seated = false, float altitude = 0.0f)
    {
        music.inputs.requested_mood = mood;
        music.inputs.seated = seated;
        music.inputs.altitude = altitude;
    }

    // Ticks until the controller plays that track (at most `limit` ticks); the ticks taken.
    uint32_t ticks_until_track(uint32_t track, uint32_t limit)
    {
        // Returns 0 if the track plays already. A result equal to the limit does not tell whether
        // the track started on the last tick or not at all.
        uint32_t n = 0;
        while (music.current_track != track && n < limit)
        {
            tick();
            ++n;
        }
        return n;
    }

    mm_sound_stream* stream() const { return music.stream.get(); }

    static uint32_t byte_offset(const mm_sound_stream& s)
    {
        // If the query fails, the -1 stays and becomes 4294967295, which matches no offset a test
        // expects.
        ALint offset = -1;
        alGetSourcei(s.source->source, AL_BYTE_OFFSET, &offset);
        return uint32_t(offset);
    }

    // Declared first because the two references bind into it. Members are destroyed in reverse
    // order, so the controller lets go of its stream while the audio system still exists.
    audio_fixture f{rate};
    mm_file_system& files = f.files;
    mm_audio& audio = f.audio;
    c_audio_music music;
};

TEST_F(music_on_ticks, the_menu_theme_loops_and_is_never_restarted)
{
    ASSERT_NE(audio.context, nullptr);
    request(1);
    tick();
    ASSERT_EQ(music.current_track, theme);
    const mm_sound_stream_handle first = music.stream;
    ASSERT_NE(stream()->source, nullptr);
    EXPECT_EQ(stream()->fade_level, 1.0f);
    EXPECT_TRUE(stream()->loop);

    // Past the end of the track it starts again from its first tile.
    std::vector<uint32_t> tiles{stream()->current};
    // 3 * 288000 / 800 = 1080 ticks. The 60 extra ticks carry playback a second into the second
    // round, enough to see tile 0 return but not tile 1.
    const uint32_t track_ticks = tiles_per_track * tile_bytes / bytes_per_tick;
    for (uint32_t i = 0; i < track_ticks + 60; ++i)
    {
        tick();
        if (stream()->current != tiles.back())
            tiles.push_back(stream()->current);
    }
    EXPECT_EQ(tiles, (std::vector<uint32_t>{0, 1, 2, 0}));
    // The same block means the same stream: the loop happens inside it, not by starting another.
    EXPECT_EQ(music.stream.get_block(), first.get_block());
    EXPECT_TRUE(stream()->active);
    EXPECT_EQ(music.current_track, theme);
}

TEST_F(music_on_ticks, entering_a_game_fades_the_theme_out_over_20_seconds)
{
    request(1);
    tick(10);
    mm_sound_stream_handle old = music.stream;
    request(2);
    tick();
    EXPECT_FLOAT_EQ(old.get()->fade_time, 20.0f);
    EXPECT_TRUE(old.get()->stop_requested);
    EXPECT_EQ(music.current_track, theme);

    // With the tick above this makes 600 of the 1200 ticks of a 20 second fade, hence a level of
    // one half.
    tick(599);
    EXPECT_NEAR(old.get()->fade_level, 0.5f, 0.01f);
    uint32_t ticks = 600;
    // The bound of 2000 ends the loop even if the fade never does.
    while (old.get()->active && ticks < 2000)
    {
        tick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 1200, 2);
    // The controller notices the ended stream at its next update, and the silence is counted from
    // there, starting at 0.
    tick();
    EXPECT_EQ(music.current_track, none);
    EXPECT_EQ(music.silence_ticks, 0u);
}

TEST_F(music_on_ticks, seated_the_low_mood_starts_at_once_where_the_theme_was)
{
    request(1);
    tick(10);
    mm_sound_stream_handle old = music.stream;
    request(2, true);
    tick();
    EXPECT_EQ(music.current_track, low);
    EXPECT_EQ(stream()->fade_state, mm_sound_stream_playing);
    EXPECT_FLOAT_EQ(stream()->fade_level, 1.0f);
    EXPECT_FALSE(stream()->loop);
    // The theme had played 10 ticks. The low track takes over at byte 8000 and plays one tick
    // itself, which gives 11 * 800 = 8800.
    EXPECT_EQ(byte_offset(*stream()), 11 * bytes_per_tick);
    // Without a fade the theme stops at once.
    EXPECT_FALSE(old.get()->active);
    EXPECT_EQ(old.get()->source, nullptr);
}

TEST_F(music_on_ticks, standing_low_the_low_mood_waits_for_ten_minutes_of_silence)
{
    struct
    {
        bool seated;
        float altitude;
        uint32_t start_tick;
        float fade;
    } cases[] = {{false, 100.0f, 1, 0.0f}, {true, 0.0f, 1, 0.0f}, {false, 0.0f, 36001, 10.0f}};
    for (const auto& c : cases)
    {
        c_audio_music fresh;
        // A new controller for each case, so that silence counted in one does not shorten the wait
        // in the next.
        music.stream.release();
        music = fresh;
        request(2, c.seated, c.altitude);
        EXPECT_EQ(ticks_until_track(low, 40000), c.start_tick) << c.altitude;
        EXPECT_FLOAT_EQ(stream()->fade_time, c.fade);
        EXPECT_EQ(stream()->fade_state, c.fade > 0.0f ? mm_sound_stream_fading_in : mm_sound_stream_playing);
    }
}

TEST_F(music_on_ticks, leaving_an_editor_after_five_silent_minutes_fades_the_low_mood_in)
{
    request(2);
    music.inputs.editing = true;
    // Five minutes are 18000 ticks. With the next tick the count stands at exactly 18000, which is
    // not enough: the silence must be longer than that when the editor is left.
    tick(17999);
    // Leaving at exactly five minutes is too early, and coming back starts nothing.
    music.inputs.editing = false;
    tick();
    EXPECT_EQ(music.silence_ticks, 18000u);
    music.inputs.editing = true;
    tick();
    EXPECT_EQ(music.current_track, none);

    music.inputs.editing = false;
    tick();
    EXPECT_EQ(music.current_track, low);
    EXPECT_FLOAT_EQ(stream()->fade_time, 10.0f);
    EXPECT_EQ(stream()->fade_state, mm_sound_stream_fading_in);
}

TEST_F(music_on_ticks, low_to_mid_starts_at_the_low_tracks_position_and_cross_fades)
{
    request(2, true);
    tick(400);
    ASSERT_EQ(music.current_track, low);
    mm_sound_stream_handle old = music.stream;
    ASSERT_EQ(old.get()->current, 1u);

    request(3, true);
    tick();
    ASSERT_EQ(music.current_track, mid);
    // 400 ticks in: the second tile; the new track played one more tick from there.
    EXPECT_EQ(stream()->current, 1u);
    // 400 ticks are one tile of 360 and 40 ticks of the next. The source's offset counts within
    // the current tile, so the finished tile is added: 288000 + 32800 = 320800 = 401 * 800.
    EXPECT_EQ(tile_bytes + byte_offset(*stream()), 401 * bytes_per_tick);
    EXPECT_FLOAT_EQ(stream()->fade_time, 30.0f);
    EXPECT_FLOAT_EQ(old.get()->fade_time, 30.0f);
    // The old track has 680 ticks left but fades for 1800, so it has to loop or it would break off
    // in the middle of the cross fade.
    EXPECT_TRUE(old.get()->loop);

    tick(600);
    // The new stream has been fading in for 601 ticks. The tolerance of 0.01 is 18 ticks of this
    // fade, so one tick more or less does not matter.
    EXPECT_NEAR(stream()->fade_level, 601.0f / 1800.0f, 0.01f);
    EXPECT_NEAR(old.get()->fade_level, 1.0f - 600.0f / 1800.0f, 0.01f);
    EXPECT_TRUE(old.get()->active);
}

TEST_F(music_on_ticks, a_mood_asked_for_again_while_its_track_plays_neither_restarts_nor_loops_it)
{
    request(3, true);
    tick();
    ASSERT_EQ(music.current_track, mid);
    EXPECT_FLOAT_EQ(stream()->fade_time, 5.0f);
    const mm_sound_stream_handle first = music.stream;
    tick(400);

    // Mood 2 standing on the ground changes nothing; asked for mood 3 again, seated, the
    // mid track goes on as it was.
    request(2);
    tick(10);
    request(3, true);
    tick(10);
    EXPECT_EQ(music.current_track, mid);
    EXPECT_EQ(music.stream.get_block(), first.get_block());
    EXPECT_FALSE(stream()->loop);
    EXPECT_FALSE(stream()->stop_requested);
}

TEST_F(music_on_ticks, the_high_mood_falls_to_mid_on_its_36001st_tick)
{
    request(4);
    tick(36000);
    // The controller writes to its own input here: the fall to mood 3 shows in requested_mood, and
    // the count for the new mood starts at 0.
    EXPECT_EQ(music.inputs.requested_mood, 4u);
    tick();
    EXPECT_EQ(music.inputs.requested_mood, 3u);
    EXPECT_EQ(music.mood_ticks, 0u);
}

TEST_F(music_on_ticks, no_mood_fades_the_music_out_over_15_seconds)
{
    for (uint32_t mood : {0u, 5u, 7u})
    {
        request(1);
        tick(10);
        mm_sound_stream_handle old = music.stream;
        request(mood);
        tick();
        // Unlike on entering a game, the track is given up in the first tick while its stream
        // still fades, so only the copied handle can follow it.
        EXPECT_EQ(music.current_track, none) << mood;
        EXPECT_FLOAT_EQ(old.get()->fade_time, 15.0f);
        tick(449);
        EXPECT_NEAR(old.get()->fade_level, 0.5f, 0.01f);
        // 1 + 449 + 460 = 910 ticks, just past the 900 of the fade. The next mood then begins with
        // no music left over.
        tick(460);
        EXPECT_FALSE(old.get()->active);
    }
}

TEST_F(music_on_ticks, a_new_volume_reaches_the_stream_through_its_fade)
{
    request(3, true);
    tick(60);
    ASSERT_EQ(stream()->fade_state, mm_sound_stream_fading_in);
    const float level = stream()->fade_level;
    music.set_volume(audio, 0.5f);
    ALfloat gain = -1.0f;
    alGetSourcef(stream()->source->source, AL_GAIN, &gain);
    // No tick has passed since the call, so the volume reaches the source at once, multiplied by
    // the fade level and not in place of it.
    EXPECT_FLOAT_EQ(gain, 0.5f * level);
    tick(60);
    alGetSourcef(stream()->source->source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f * stream()->fade_level);
    // 120 of the 300 ticks of a five second fade: the volume change did not disturb its course.
    EXPECT_NEAR(stream()->fade_level, 0.4f, 0.01f);

    music.set_volume(audio, 3.0f);
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
}

} // namespace
