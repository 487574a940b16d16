#include "game/app/c_application_transition.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/gl/render_fixture.h"
#include "support/kept_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

uint32_t g_loading_now_ms = 0;
uint32_t loading_clock()
{
    return g_loading_now_ms;
}

// The loading screen on the test's clock, with its resource manager on the test's GL
// context; frames run as the state machine runs them during a switch.
class loading_screen : public render_fixture
{
protected:
    void SetUp() override
    {
        render_fixture::SetUp();
        g_loading_now_ms = 5000;
        EXPECT_FALSE(screen.is_ready_for_load());
        screen.load(platform, data);
        screen.resource_manager.create_pending(platform.file_system);
    }

    void TearDown() override
    {
        screen.unload(platform, data);
        screen.resource_manager.collect_released();
        screen.resource_manager.release_all();
        render_fixture::TearDown();
    }

    // A new switch into a state of this kind.
    void begin_switch(uint32_t kind)
    {
        data.loading_screen_kind = kind;
        data.loading_screen_reset = true;
        screen.load_progress = 0.0f;
    }

    // One 16 ms step, the state machine's progress and a render; the percentage shown.
    int frame()
    {
        g_loading_now_ms += 17;
        screen.update_fixed(platform, data);
        screen.resource_manager.flush_and_release(platform.file_system);
        screen.render(platform, data);
        return std::atoi(text().c_str());
    }

    std::string text() const { return screen.percent_text->text.c_str(); }

    test_kept_log log;
    mm_platform platform;
    c_application_data data;
    c_application_transition screen{loading_clock};
};

TEST_F(loading_screen, with_nothing_uploaded_the_percentage_creeps_up_to_90_and_stops)
{
    begin_switch(application_state_game);
    bool saw_five = false;
    int highest = 0;
    for (int i = 0; i < 3000; ++i)
    {
        highest = std::max(highest, frame());
        saw_five = saw_five || text() == "05%";
    }
    EXPECT_TRUE(saw_five);
    EXPECT_EQ(highest, 90);
    EXPECT_EQ(text(), "90%");
    EXPECT_FALSE(screen.is_finished());
    EXPECT_TRUE(screen.is_ready_for_load());
    EXPECT_TRUE(screen.ring->visible);
    EXPECT_TRUE(screen.pie->visible);
    EXPECT_TRUE(screen.percent_text->visible);
    // The sprites of the circle atlas and the logo's page were all found.
    EXPECT_EQ(log.count("no sprite"), 0u);
    ASSERT_NE(screen.pie->pie.vertex_buffer, nullptr);
    ASSERT_NE(screen.logo->texture, nullptr);
}

TEST_F(loading_screen, it_stops_at_99_until_the_load_finishes_then_runs_to_100)
{
    begin_switch(application_state_game);
    screen.load_progress = 1.0f;
    for (int i = 0; i < 400; ++i)
        EXPECT_LE(frame(), 99);
    EXPECT_EQ(text(), "99%");
    EXPECT_FALSE(screen.is_finished());

    screen.on_load_finished(data);
    int frames = 0;
    while (!screen.is_finished() && frames < 1000)
    {
        frame();
        ++frames;
    }
    EXPECT_TRUE(screen.is_finished());
    EXPECT_LT(frames, 10);
    EXPECT_EQ(text(), "100%");
    EXPECT_FALSE(screen.ring->visible);
    EXPECT_FALSE(screen.pie->visible);

    // The next switch starts over.
    begin_switch(application_state_game);
    frame();
    EXPECT_FALSE(screen.is_finished());
    EXPECT_EQ(text(), "00%");
    EXPECT_TRUE(screen.pie->visible);
}

TEST_F(loading_screen, a_game_switch_draws_the_pie_filled_to_the_percentage)
{
    // A square window 256 pixels across: the root spans -1 to 1, 128 pixels to the unit,
    // and the 0.3 pie sits in the bottom-right corner, its centre at (236.8, 19.2).
    platform.framebuffer_width = platform.framebuffer_height = 256;
    platform.window_width = platform.window_height = 256;
    platform.aspect = 1.0f;
    mm_resource_target* target = manager.create_target(256, 256, 4, 0, "loading screen");
    manager.create_pending(files);
    begin_switch(application_state_game);
    screen.load_progress = 1.0f;
    while (text() != "50%")
        ASSERT_LE(frame(), 50);

    target->bind_and_clear(mm_color8{0, 0, 0, 255}, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    screen.ui.render(platform);
    glDisable(GL_BLEND);
    // The fan runs clockwise from 12 o'clock: half of it covers the right side only.
    const auto filled = pixel(245, 31);
    EXPECT_EQ(filled[0], 255);
    EXPECT_EQ(filled[1], 98);
    EXPECT_EQ(filled[2], 0);
    const auto empty = pixel(229, 31);
    EXPECT_EQ(empty[0] + empty[1] + empty[2], 0);
    // The ring is drawn at the pie's edge, left of it too.
    const auto ring = pixel(218, 19);
    EXPECT_NEAR(ring[0], 140, 40);
    EXPECT_NEAR(ring[1], 53, 20);
}

TEST_F(loading_screen, a_switch_to_the_menu_shows_no_bar_but_still_waits_for_it)
{
    begin_switch(application_state_menu);
    screen.load_progress = 1.0f;
    frame();
    screen.on_load_finished(data);
    int frames = 1;
    while (!screen.is_finished() && frames < 1000)
    {
        frame();
        ++frames;
        EXPECT_FALSE(screen.ring->visible);
        EXPECT_FALSE(screen.pie->visible);
        EXPECT_FALSE(screen.percent_text->visible);
    }
    EXPECT_TRUE(screen.is_finished());
    // Half a percent a step: the hidden bar takes at least 200 steps.
    EXPECT_GE(frames, 200);
    EXPECT_TRUE(screen.backdrop->visible);
    EXPECT_TRUE(screen.logo->visible);
    // The root holds the backdrop, ring, pie, percentage, version label and logo.
    ASSERT_EQ(screen.ui.children.size(), 6u);
    auto* label = static_cast<mm_ui_element_composite*>(screen.ui.children.get(4));
    ASSERT_EQ(label->children.size(), 1u);
    EXPECT_STREQ(static_cast<mm_ui_element_text*>(label->children.get(0))->text.c_str(), "v1.8.5 64Bit");
}

TEST_F(loading_screen, activating_it_leaves_the_profiler_one_render_section)
{
    platform.profiler.set_row_count(3);
    screen.activate(platform, data);
    ASSERT_EQ(platform.profiler.sections.size(), 1u);
    EXPECT_STREQ(platform.profiler.sections.get(0).name.c_str(), "render");
    EXPECT_EQ(platform.profiler.rows.count, 0u);
    frame();
    EXPECT_EQ(platform.profiler.sections.get(0).sample_count, 1u);
}

} // namespace

// The menu's load builds the fonts into the loading screen's manager, which outlives every
// state that draws with them; without one the game drew no text at all. Their textures are
// made with the screen's other pending work.
TEST_F(loading_screen, holds_the_fonts_the_menus_build)
{
    ASSERT_EQ(data.font_resource_manager, &screen.resource_manager);
    localisation_reset_character_set();
    data.build_fonts(platform);
    ASSERT_NE(data.main_font_texture, nullptr);
    ASSERT_NE(data.fixed_width_font_texture, nullptr);
    EXPECT_NE(data.main_font.get()->find_glyph('A'), nullptr);
    screen.resource_manager.create_pending(platform.file_system);
    EXPECT_NE(data.main_font_texture->gl_name, 0u);
    EXPECT_EQ(screen.resource_manager.count_pending(), 0u);
}
