/*
 * Checks the audio settings tab: how saved volumes become slider positions and return to the
 * settings, when the tab reports changes, and how it fades. Set-up loads five volumes from
 * application data, and the tab keeps its own copy of them to compare with the sliders. Visibility
 * combines the tab's own fade with the alpha received from outside.
 */
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

class audio_tab_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        tab = screen->add_child(ui.ctx,
                                new c_ui_main_menu_settings_view::audio_tab(0.05f, -0.1f, 2.3f, 1.56f, 0));
        // Not a whole percent, so loading has to snap it. The five volumes all differ, so a slider
        // paired with the wrong one is noticed.
        data.persistent.volume_master = 0.456f;
        data.persistent.volume_sounds = 0.2f;
        data.persistent.volume_environment = 0.3f;
        data.persistent.volume_music = 0.4f;
        data.persistent.volume_voice = 1.0f;
        tab->load_from_settings(ui.ctx, data);
    }

    c_application_data data;
    c_ui_main_menu_settings_view::audio_tab* tab = nullptr;
};

} // namespace

TEST_F(audio_tab_test, volumes_show_as_whole_percents_and_store_back_snapped)
{
    // The slider counts in percents while the settings hold fractions: 0.456 becomes 45.6 and
    // snaps to 46.
    EXPECT_FLOAT_EQ(tab->master->slider->get_value(), 46.0f);
    EXPECT_STREQ(tab->master->slider->value_text->text.c_str(), "46%");
    // Every slider is paired with its own volume, whatever order the saved values keep.
    EXPECT_FLOAT_EQ(tab->get_sounds_volume(), 0.2f);
    EXPECT_FLOAT_EQ(tab->get_environment_volume(), 0.3f);
    EXPECT_FLOAT_EQ(tab->get_music_volume(), 0.4f);
    EXPECT_FLOAT_EQ(tab->get_voice_volume(), 1.0f);
    // The snapped master differs from what was loaded.
    EXPECT_TRUE(tab->has_changes());

    tab->store_to_settings(data);
    EXPECT_FLOAT_EQ(data.persistent.volume_master, 0.46f);
    EXPECT_FLOAT_EQ(data.persistent.volume_environment, 0.3f);
    // Storing also renews the tab's saved copy, so the same sliders no longer count as changed.
    EXPECT_FALSE(tab->has_changes());
}

TEST_F(audio_tab_test, a_change_counts_only_above_a_thousandth)
{
    // Without this the snapped master volume would already count as a change and hide the result
    // for music.
    tab->store_to_settings(data);
    struct change_case
    {
        float saved_offset;
        bool changed;
    };
    for (const change_case c : {change_case{0.0005f, false}, change_case{0.0009f, false}, change_case{0.002f, true},
                                change_case{-0.01f, true}})
    {
        // The saved copy is moved instead of the slider, whose whole percents are steps of 0.01
        // and too coarse for these offsets. The negative offset shows that the size of the
        // difference counts, not its sign.
        tab->saved_music = tab->get_music_volume() + c.saved_offset;
        EXPECT_EQ(tab->has_changes(), c.changed) << c.saved_offset;
    }
    tab->saved_music = tab->get_music_volume();
    tab->voice->slider->set_value(ui.ctx, 99.0f);
    EXPECT_TRUE(tab->has_changes());
}

TEST_F(audio_tab_test, a_hidden_tab_fades_out_and_sinks)
{
    tab->set_alpha(ui.ctx, 255);
    tab->fade.shown = 1;
    for (int i = 0; i < 60; ++i)
        step();
    // The byte's truncation settles a few short of 255.
    EXPECT_GE(tab->fade.alpha, 250);
    EXPECT_NEAR(tab->y, -0.1f, 1e-4f);
    tab->fade.shown = 0;
    for (int i = 0; i < 60; ++i)
        step();
    EXPECT_EQ(tab->fade.alpha, 0);
    // Hidden, the tab rests 0.1 below its place at -0.1.
    EXPECT_NEAR(tab->y, -0.2f, 1e-4f);
}

TEST_F(audio_tab_test, headings_and_sliders_show_at_the_received_alpha_times_the_tabs_own)
{
    struct row
    {
        uint8_t tab_alpha;
        uint8_t received;
    };
    // Each part's own text shows the alpha it was given.
    const auto expect_all = [this](uint8_t expected) {
        EXPECT_EQ(tab->title->text_element->alpha, expected);
        EXPECT_EQ(tab->volume_heading->text_element->alpha, expected);
        for (const c_ui_element_named_slider* slider : {tab->master, tab->sounds, tab->environment, tab->music,
                                                        tab->voice})
        {
            EXPECT_EQ(slider->label_text->alpha, expected);
            // At zero alpha a slider is hidden outright, which the last row below reaches with a
            // tab alpha of 0.
            EXPECT_EQ(slider->visible, expected != 0);
        }
    };
    for (const row r : {row{128, 200}, row{255, 90}, row{0, 255}})
    {
        SCOPED_TRACE(testing::Message() << int(r.tab_alpha) << " x " << int(r.received));
        tab->fade.alpha = r.tab_alpha;
        tab->set_alpha(ui.ctx, r.received);
        // The two alphas multiply as fractions of 255: 200 with 128 gives about 100.
        expect_all(ui_alpha_multiply(r.received, r.tab_alpha));
    }
    // A step moves the tab's own alpha and shows the parts at the alpha last received.
    tab->fade.shown = 1;
    tab->fade.alpha = 100;
    tab->set_alpha(ui.ctx, 200);
    step();
    // Makes sure the step really moved the fade; otherwise the next check could pass on the alpha
    // set before it.
    ASSERT_GT(tab->fade.alpha, 100);
    expect_all(ui_alpha_multiply(200, tab->fade.alpha));
}

