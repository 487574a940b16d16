/*
 * Puts the HUD interface on a root screen and checks the order and layout of its children, how
 * long the money display stays, and the money's colours. The fixture turns infinite money off
 * before it adds the HUD, because the money is not shown while that setting is on. Time is counted
 * in UI steps, so the tests move it forward with step() and steps().
 */
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/game_rules/game_settings.h"
#include "game/ui/hud/c_ui_element_hud_interface.h"
#include "game/ui/hud/c_ui_element_hud_mask_image.h"
#include "game/ui/hud/c_ui_element_hud_stats.h"
#include "game/ui/hud/c_ui_element_inventory_bar.h"
#include "game/ui/hud/c_ui_element_minimap_notification_panel.h"
#include "game/ui/hud/c_ui_element_notification_system.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"

#include "tests/game/ui/hud/hud_fixture.h"

#include <gtest/gtest.h>

namespace
{

class hud_interface : public test_hud_root
{
protected:
    void SetUp() override
    {
        test_hud_root::SetUp();
        // The settings outlive the fixture, so the old value is kept here and put back in
        // TearDown(), also after a test that changes it.
        saved_money = game_settings_get_game_mode_settings().infinite_money;
        game_settings_get_game_mode_settings().infinite_money = false;
        hud = screen->add_child(ui.ctx, new c_ui_element_hud_interface);
    }

    void TearDown() override
    {
        game_settings_get_game_mode_settings().infinite_money = saved_money;
        test_hud_root::TearDown();
    }

    bool saved_money = false;
    c_ui_element_hud_interface* hud = nullptr;
};

TEST_F(hud_interface, builds_its_nine_widgets_in_drawing_order)
{
    ASSERT_EQ(hud->children.size(), 9u);
    // Children are compared by address, so two swapped widgets of the same type are noticed as
    // well.
    const mm_ui_element* expected[] = {hud->mask_image,      hud->notification_system,
                                       hud->hud_stats,       hud->minimap_notification_panel,
                                       hud->time_date_panel, hud->currency,
                                       hud->controller_icon, hud->speaker_icon,
                                       hud->inventory_bar};
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(hud->children.get(i), expected[i]) << i;
    // Sizes are taken over during a step, so the layout is read after one.
    step();
    // It takes its parent's size; the clock sits top right with the money under it.
    EXPECT_FLOAT_EQ(hud->width, screen->width);
    EXPECT_EQ(hud->time_date_panel->anchor, 2u);
    EXPECT_EQ(hud->currency->anchor, 2u);
    EXPECT_FLOAT_EQ(hud->currency->y, -0.05f - 0.14f);
    EXPECT_FLOAT_EQ(hud->currency->width, hud->time_date_panel->calendar->width);
    EXPECT_EQ(hud->inventory_bar->anchor, 7u);
    EXPECT_EQ(hud->hud_stats->anchor, 8u);
    EXPECT_FALSE(hud->controller_icon->visible);
    EXPECT_FALSE(hud->speaker_icon->visible);
    EXPECT_FALSE(hud->currency->shown);
}

TEST_F(hud_interface, the_money_shows_for_a_while_after_the_last_show)
{
    hud->show_currency_display();
    EXPECT_TRUE(hud->currency->shown);
    steps(100);
    // The second show restarts the wait. The money is still up 180 steps later, 280 after the
    // first show, and goes on step 181.
    hud->show_currency_display();
    steps(180);
    EXPECT_TRUE(hud->currency->shown);
    step();
    EXPECT_FALSE(hud->currency->shown);
    // Clearing shown starts a fade, so the alpha needs more steps to reach 0.
    steps(60);
    EXPECT_EQ(hud->currency->effective_alpha(), 0) << "faded out";

    game_settings_get_game_mode_settings().infinite_money = true;
    hud->show_currency_display();
    // With infinite money the call has no effect: the display stays hidden and the timer stays at
    // 0.
    EXPECT_FALSE(hud->currency->shown);
    EXPECT_EQ(hud->currency_timer, 0u);
}

TEST_F(hud_interface, money_turns_red_when_none_is_left)
{
    const c_ui_element_text_icon& label = *hud->currency->money_label;
    struct row
    {
        int32_t amount;
        const char* text;
        mm_color8 text_color;
        mm_color8 coin;
    };
    const mm_color8 red{220, 0, 0, 255};
    // 1 is the smallest amount in the normal colours; 0 and below are red for both text and coin.
    // All rows use the same widget, so 2500 after -250 also checks that the normal colours come
    // back.
    const row rows[] = {{1, "1", {230, 230, 230, 255}, {60, 244, 130, 255}},
                        {0, "0", red, red},
                        {-250, "-250", red, red},
                        {2500, "2500", {230, 230, 230, 255}, {60, 244, 130, 255}}};
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.amount);
        hud->set_currency_display(ui.ctx, r.amount);
        EXPECT_STREQ(label.label->text.c_str(), r.text);
        EXPECT_EQ(math_color8_to_u32(label.label->color), math_color8_to_u32(r.text_color));
        EXPECT_EQ(math_color8_to_u32(label.icon->color), math_color8_to_u32(r.coin));
    }
}

} // namespace
