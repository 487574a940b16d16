/*
 * Checks two audio panels against the objects they display: one row for each positional channel,
 * and rows for the loops, levels and ramps of the environment sounds. Every check follows the same
 * order: change the sound side, run its update, then run the panel's update, and only then read
 * label texts, colours and bar sizes. The panels are added to a root that lays text out, so
 * measured text heights can be checked as well. Expected bar sizes are computed from the live
 * sound values.
 */
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/profilers/c_ui_audio_environment_manager_profiler.h"
#include "engine/ui/profilers/c_ui_audio_environment_sound_bar.h"
#include "engine/ui/profilers/c_ui_channel_bar.h"
#include "engine/ui/profilers/c_ui_positional_channel_profiler.h"
#include "support/generated_sounds_fixture.h"
#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Built from pointer and length, so that the whole stored text is compared.
std::string text_of(const mm_ui_element_text& t)
{
    return std::string(t.text.c_str(), t.text.length);
}

// Red ends up in the highest byte and alpha in the lowest, so 0xffffff50 reads as white with alpha
// 0x50.
uint32_t rgba(mm_color8 c)
{
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

// Both panels in a root that lays their texts out, over the generated sounds.
class audio_profilers : public test_ui_text_root
{
protected:
    // The cast back to the panel's type relies on add_leaf_child returning the element it was
    // given.
    template <class panel_t>
    panel_t* add(panel_t* panel)
    {
        return static_cast<panel_t*>(ui.add_leaf_child(ui.ctx, panel));
    }

    generated_sounds_fixture s;
};

TEST_F(audio_profilers, a_channel_row_shows_the_published_sound_and_empties_with_its_channel)
{
    auto* panel = add(new c_ui_positional_channel_profiler(&s.pool));
    EXPECT_EQ(text_of(*panel->title), "Positional Channels");
    EXPECT_NEAR(panel->title->layout.measured_height, 0.05f, 1e-5f);

    const c_audio_sound wind = s.sound("audio/fx/wind_outdoor_low.ogg");
    const c_audio_sound rain = s.sound("audio/fx/rain_outdoor_low.ogg");
    ASSERT_NE(wind.buffer.get(), nullptr);
    const double here[3] = {0.0, 0.0, 0.0};
    const double away[3] = {10.0, 0.0, 0.0};
    // The two rain sounds take channels 0 and 1, so that the wind lands on channel 2, whose row is
    // numbered 3. The assertion below guards this, since all later checks read that row.
    c_audio_positional_sound_handle first = s.pool.play_sound(rain, here, 5.0f, 30.0f, 1.0f, 1.0f, 1.0f, true, false);
    c_audio_positional_sound_handle second = s.pool.play_sound(rain, here, 5.0f, 30.0f, 1.0f, 1.0f, 1.0f, true, false);
    c_audio_positional_sound_handle third = s.pool.play_sound(wind, away, 5.0f, 30.0f, 0.5f, 0.5f, 1.0f, true, false);
    ASSERT_EQ(s.pool.channels[2].get(), third.get());

    // The reference is kept across all the updates below: a row is refilled, not replaced, when
    // its channel changes.
    c_ui_channel_bar& bar = *panel->bars[2];
    panel->update(ui.ctx);
    EXPECT_EQ(text_of(*bar.label), "3: empty") << "nothing is shown before the pool publishes";

    // The panel shows what the pool last published, not the channel's live state, so the pool has
    // to update before the panel does.
    s.pool.update();
    panel->update(ui.ctx);
    EXPECT_EQ(text_of(*bar.label), "3: wind_outdoor_low");
    EXPECT_EQ(rgba(bar.label->color), 0xffffffffu);
    EXPECT_NEAR(bar.label->layout.measured_height, 0.04f, 1e-5f) << "laid out again, a row high";
    // The wind plays with 0.5 for both gain and pitch, so each meter is half a row high, 0.02.
    EXPECT_FLOAT_EQ(bar.gain_meter->height, 0.04f * 0.5f);
    EXPECT_FLOAT_EQ(bar.pitch_meter->height, 0.04f * 0.5f);
    // At zero audibility the meter check below would compare 0 with 0 and prove nothing.
    ASSERT_GT(third.get()->audibility, 0.0f);
    EXPECT_FLOAT_EQ(bar.audibility_meter->height, 0.04f * third.get()->audibility);
    EXPECT_EQ(text_of(*panel->bars[0]->label), "1: rain_outdoor_low");
    EXPECT_EQ(text_of(*panel->bars[3]->label), "4: empty");

    // Freeing the sound is not enough to empty the row; the pool has to publish the free channel
    // first.
    third.remove_and_release();
    s.pool.update();
    panel->update(ui.ctx);
    EXPECT_EQ(text_of(*bar.label), "3: empty");
    EXPECT_EQ(rgba(bar.label->color), 0xffffff50u);
    EXPECT_EQ(bar.gain_meter->height, 0.0f);
    EXPECT_EQ(bar.pitch_meter->height, 0.0f);
    EXPECT_EQ(bar.audibility_meter->height, 0.0f);
    first.remove_and_release();
    second.remove_and_release();
}

// The folder is cut at the last slash before the extension is looked for. That is why the dot in
// "fx.v2" does not shorten "wind", and only the last dot of "wind.low.ogg" counts. A path that
// ends in a slash gives an empty title.
TEST(channel_profiler, a_sound_title_drops_the_folder_and_the_extension_that_are_there)
{
    const struct
    {
        const char* file_name;
        const char* title;
    } cases[] = {
        {"audio/fx/wind_outdoor_low.ogg", "wind_outdoor_low"},
        {"wind_outdoor_low.ogg", "wind_outdoor_low"},
        {"audio/fx/wind_outdoor_low", "wind_outdoor_low"},
        {"wind_outdoor_low", "wind_outdoor_low"},
        {"audio/fx.v2/wind", "wind"},
        {"audio/wind.low.ogg", "wind.low"},
        {"audio/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        const mm_string title = c_ui_positional_channel_profiler::sound_title(mm_string(c.file_name));
        EXPECT_EQ(std::string(title.c_str(), title.length), c.title) << c.file_name;
    }
}

// Adds a sound manager and an environment bound to the generated sounds. The binding comes before
// the panel is made, and the panel keeps pointers to both objects rather than copies, so later
// changes to them show at its next update.
class environment_profiler : public audio_profilers
{
protected:
    void SetUp() override
    {
        audio_profilers::SetUp();
        s.bind_environment(manager, environment);
        panel = add(new c_ui_audio_environment_manager_profiler(&manager, &environment));
    }

    c_audio_manager manager;
    c_audio_environment_manager environment;
    c_ui_audio_environment_manager_profiler* panel = nullptr;
};

TEST_F(environment_profiler, without_a_playing_loop_the_global_row_is_dim_and_empty)
{
    panel->update(ui.ctx);
    c_ui_audio_environment_sound_bar& global = *panel->global_row;
    EXPECT_EQ(text_of(*global.label_text), "g: 0 / 24");
    EXPECT_EQ(rgba(global.label_text->color), 0xffffff32u);
    EXPECT_EQ(global.bar->width, 0.0f);
    for (const auto& set_rows : panel->loop_rows)
        for (const c_ui_audio_environment_sound_bar* row : set_rows)
        {
            EXPECT_EQ(rgba(row->label_text->color), 0xffffff32u) << text_of(*row->label_text);
            EXPECT_EQ(row->bar->width, 0.0f) << text_of(*row->label_text);
        }
}

TEST_F(environment_profiler, rows_follow_the_loops_levels_and_ramps)
{
    EXPECT_EQ(text_of(*panel->title), "Environment Audio");
    // The first index is the set: 0 wind, 1 rain, 2 ocean. The second is the loop: index 2 is
    // outdoor 3 and index 4 is indoor 2, so an indoor loop comes three places after the outdoor
    // loop of the same step.
    EXPECT_EQ(text_of(*panel->loop_rows[0][0]->label_text), "wind outdoor 1");
    EXPECT_EQ(text_of(*panel->loop_rows[1][4]->label_text), "rain indoor 2");
    EXPECT_EQ(text_of(*panel->loop_rows[2][2]->label_text), "ocean outdoor 3");
    // Outdoor and indoor of one step share a row.
    EXPECT_EQ(panel->loop_rows[1][1]->y, panel->loop_rows[1][4]->y);
    // The indoor column starts at half of the full bar width of 0.8.
    EXPECT_FLOAT_EQ(panel->loop_rows[1][4]->x, 0.4f);
    // The last row still lies inside the panel.
    EXPECT_GE(panel->volume_rows[2]->y - panel->volume_rows[2]->height, -panel->height);

    environment.rain.weather_intensity = 0.34f;
    environment.wind.listener_height = 55.0f;
    // The fields set above reach the loops only through this update, which also changes the
    // manager's count of playing loops read below.
    environment.update(s.files);
    panel->update(ui.ctx);

    const uint32_t playing = manager.active_environment_loops;
    ASSERT_GE(playing, 3u) << "calm wind, the two lowest rain loops and the ocean";
    c_ui_audio_environment_sound_bar& global = *panel->global_row;
    EXPECT_EQ(text_of(*global.label_text), "g: " + std::to_string(playing) + " / 24");
    EXPECT_EQ(rgba(global.label_text->color), 0xffffffffu);
    // With 3 of 24 loops playing the bar would be 0.8 * 3 / 24 = 0.1 wide.
    EXPECT_FLOAT_EQ(global.bar->width, 0.8f * float(playing) / 24.0f);

    // The order has to match the first index of the panel's rows.
    const c_audio_environment_sound_set* sets[3] = {&environment.wind, &environment.rain, &environment.ocean};
    for (uint32_t k = 0; k < 3; ++k)
    {
        const c_audio_environment_sound_set& set = *sets[k];
        for (uint32_t i = 0; i < c_audio_environment_sound_set::loop_count; ++i)
        {
            const c_ui_audio_environment_sound_bar& row = *panel->loop_rows[k][i];
            SCOPED_TRACE(text_of(*row.label_text));
            // Loop bars scale to 0.4, as two loops share a row; the intensity and volume bars
            // scale to the full 0.8.
            EXPECT_FLOAT_EQ(row.bar->width, 0.4f * set.loops[i].gain);
            EXPECT_EQ(rgba(row.label_text->color), set.loops[i].playing ? 0xffffffffu : 0xffffff32u);
        }
        EXPECT_FLOAT_EQ(panel->intensity_rows[k]->bar->width, 0.8f * set.intensity);
        EXPECT_FLOAT_EQ(panel->volume_rows[k]->bar->width, 0.8f * set.volume_factor);
        // Volume labels stay dim whether or not the loops of their set are playing.
        EXPECT_EQ(rgba(panel->volume_rows[k]->label_text->color), 0xffffff32u);
    }
    // Makes sure that at least one loop bar was checked with a width above zero.
    EXPECT_TRUE(environment.rain.loops[1].playing);
    EXPECT_GT(panel->loop_rows[1][1]->bar->width, 0.0f);
    // 55 m up the wind's 10 to 100 m ramp.
    EXPECT_NEAR(panel->altitude_row->bar->width, 0.8f * 45.0f / 90.0f, 1e-4f);
}

} // namespace
