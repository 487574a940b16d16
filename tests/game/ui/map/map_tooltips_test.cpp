/*
 * Covers two map widgets, each with its own fixture on the shared map screen. The tooltip tests
 * set a title with or without a detail, then check sizes, separator and fading. The context menu
 * tests open the menu at a cursor position with flags and settings that decide which entries are
 * offered, then check the labels, the side it opens to, the pushed command and the fade after
 * closing.
 */
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/ui/map/c_ui_element_map_button_push.h"
#include "game/ui/map/c_ui_element_map_context_menu.h"
#include "game/ui/map/c_ui_map_tooltip.h"

#include "tests/game/ui/map/map_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr mm_color8 tooltip_body{42, 41, 39, 255};

class map_tooltips : public test_map_root
{
protected:
    void SetUp() override
    {
        test_map_root::SetUp();
        tooltip = screen->add_child(ui.ctx, new c_ui_map_tooltip(0.0f, 0.0f, 0.85f, 0.085f, tooltip_body, 0));
    }

    c_ui_map_tooltip::c_ui_map_tooltip_content& content() { return *tooltip->content_element; }

    c_ui_map_tooltip* tooltip = nullptr;
};

TEST_F(map_tooltips, a_title_alone_or_with_a_detail_sizes_the_bubble)
{
    tooltip->set_text(ui.ctx, mm_string("harbour"), mm_string());
    EXPECT_STREQ(content().title->text.c_str(), "HARBOUR");
    const float title_height = content().title->height;
    EXPECT_GT(title_height, 0.0f);
    // 0.085 is the margin above and below the title together. A detail adds a gap of 0.05 and its
    // own height.
    EXPECT_NEAR(content().height, title_height + 0.085f, 1e-6f);
    EXPECT_FALSE(content().detail->visible);
    EXPECT_FALSE(content().separator->visible);

    tooltip->set_text(ui.ctx, mm_string("Fuel depot"), mm_string("Sell diesel"));
    EXPECT_STREQ(content().title->text.c_str(), "FUEL DEPOT");
    EXPECT_STREQ(content().detail->text.c_str(), "SELL DIESEL");
    const float detail_height = content().detail->height;
    EXPECT_NEAR(content().height, title_height + 0.085f + 0.05f + detail_height, 1e-6f);
    // Measured downward from the top: half the margin, 0.0425, then the title, then half of the
    // 0.05 gap, so the line lies midway between title and detail. The title height from the first
    // text still holds for the second.
    EXPECT_NEAR(content().separator->y, -0.0425f - title_height - 0.025f, 1e-6f);
    EXPECT_TRUE(content().detail->visible);
    EXPECT_GT(tooltip->height, content().height) << "the bubble grew around it";
}

TEST_F(map_tooltips, fading_without_a_detail_never_shows_its_parts)
{
    // A detail is set and then taken away, so that the fade would reveal anything the first text
    // had left behind.
    tooltip->set_text(ui.ctx, mm_string("a"), mm_string("b"));
    tooltip->set_text(ui.ctx, mm_string("harbour"), mm_string());
    tooltip->show();
    for (uint32_t i = 0; i < 20; ++i)
    {
        step();
        EXPECT_FALSE(content().separator->visible) << i;
        EXPECT_FALSE(content().detail->visible) << i;
        EXPECT_EQ(content().detail->alpha, 0) << i;
    }
    EXPECT_EQ(content().title->alpha, 255);
    tooltip->hide(false);
    steps(20);
    EXPECT_EQ(content().title->alpha, 0);
    EXPECT_FALSE(content().visible);
}

class map_context_menu : public test_map_root
{
protected:
    void SetUp() override
    {
        test_map_root::SetUp();
        // Both settings add entries to the menu, so they are switched off for a known start; a
        // test that wants them turns them on before calling open.
        game_settings_get_game_mode_settings().dev_goto = false;
        game_settings_get_difficulty_settings().map_show_players = false;
        // The menu lies in a full-screen layer centred on the screen, as in the map.
        layer = static_cast<c_ui_element_composite_ext*>(ui.add_leaf_child(
            ui.ctx, new c_ui_element_composite_ext(0.0f, 0.0f, ui.width, ui.height, 4, mm_color8{})));
        menu = layer->add_child(ui.ctx, new c_ui_element_map_context_menu(0.0f, 0.0f, 0.4f, 0.5f, 4));
    }

    void open(bool waypoint, bool mission, float x, float y)
    {
        menu->open(ui.ctx, platform.aspect, waypoint, mission, x, y);
    }

    // Lists the visible entries in menu order, so one comparison checks both which are offered and
    // how they are ordered.
    std::vector<std::string> shown_labels() const
    {
        std::vector<std::string> out;
        for (const c_ui_element_map_button_push* entry : menu->entries)
            if (entry->visible)
                out.push_back(entry->label.c_str());
        return out;
    }

    c_ui_element_composite_ext* layer = nullptr;
    c_ui_element_map_context_menu* menu = nullptr;
};

TEST_F(map_context_menu, entries_are_listed_in_menu_order_and_shown_as_offered)
{
    ASSERT_EQ(menu->entries.size(), 6u);
    // The order is that of the menu and not of the numbers: 11 comes before 10.
    const uint32_t commands[] = {7, 8, 9, 11, 10, 13};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(menu->entries.get(i)->command, commands[i]) << i;
    EXPECT_TRUE(shown_labels().empty());

    open(false, false, 0.0f, 0.0f);
    EXPECT_EQ(shown_labels(), std::vector<std::string>{"Set Waypoint"});
    EXPECT_FLOAT_EQ(menu->height, 0.1f);
    EXPECT_FLOAT_EQ(menu->background->height, 0.1f);

    game_settings_get_game_mode_settings().dev_goto = true;
    game_settings_get_difficulty_settings().map_show_players = true;
    // The two flags and the two settings together bring in the five other entries. At 0.1 each,
    // six make 0.6, and the last starts at -0.5.
    open(true, true, 0.0f, 0.0f);
    EXPECT_EQ(shown_labels(), (std::vector<std::string>{"Set Waypoint", "Remove Waypoint", "Center Waypoint",
                                                         "Center Active Mission", "Center Player", "Teleport Here"}));
    EXPECT_FLOAT_EQ(menu->height, 0.6f);
    EXPECT_FLOAT_EQ(menu->teleport_here->y, -0.5f);
}

TEST_F(map_context_menu, it_opens_at_the_cursor_and_flips_at_the_edges)
{
    open(true, false, 0.2f, 0.3f);
    EXPECT_FALSE(menu->opened_upward);
    EXPECT_FALSE(menu->opened_leftward);
    // x and y are the menu's centre. It is 0.4 wide and, with three entries, 0.3 high, so half of
    // each is added to or taken from the cursor position.
    EXPECT_FLOAT_EQ(menu->x, 0.2f + 0.2f);
    EXPECT_FLOAT_EQ(menu->y, 0.3f - 0.15f) << "top-left corner at the cursor";

    // Opening downward from -0.9 would reach -1.2. The menu goes up instead, and its bottom edge
    // is at the cursor.
    open(true, false, 0.2f, -0.9f);
    EXPECT_TRUE(menu->opened_upward);
    EXPECT_FLOAT_EQ(menu->y, -0.9f + 0.15f);

    const float right = platform.aspect;
    // Only 0.1 is left to the right for a menu 0.4 wide, so its right edge goes to the cursor. The
    // two flips are independent: upward is false again here.
    open(true, false, right - 0.1f, 0.0f);
    EXPECT_TRUE(menu->opened_leftward);
    EXPECT_FALSE(menu->opened_upward);
    EXPECT_FLOAT_EQ(menu->x, right - 0.1f - 0.2f);
}

TEST_F(map_context_menu, an_entry_pushes_its_command)
{
    open(true, false, -0.5f, 0.5f);
    steps(20);
    click(*menu->remove_waypoint->button);
    EXPECT_EQ(take_commands(), std::vector<uint32_t>{8});
}

TEST_F(map_context_menu, closing_hides_the_entries_at_once_and_fades_the_background)
{
    open(false, false, 0.0f, 0.0f);
    steps(40);
    // Taking 40 % of the rest each step, the alpha settles one float step below 1.
    EXPECT_EQ(menu->background->color.a, 254);
    menu->close();
    EXPECT_TRUE(menu->closed);
    EXPECT_TRUE(shown_labels().empty());
    float expected = menu->alpha;
    for (uint32_t i = 0; i < 5; ++i)
    {
        step();
        // Each step leaves 0.6 of the alpha. After five steps about 0.078 of it remains, roughly
        // 19 out of 255, which is why the background is still above zero.
        expected -= expected * 0.4f;
        EXPECT_FLOAT_EQ(menu->alpha, expected) << i;
        EXPECT_EQ(menu->background->color.a, uint8_t(expected * 255.0f)) << i;
    }
    EXPECT_GT(menu->background->color.a, 0) << "still fading";
}

} // namespace
