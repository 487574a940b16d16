/*
 * Adds the editor's top and bottom toolbars to a test root and checks them as a player would meet
 * them: by clicks, by hovering and by where their parts end up in the window. Clicks leave command
 * numbers that commands_taken() hands back in order, while hover and slide effects need step()
 * calls before they can be read. Buttons are addressed by their index from left to right, so the
 * order of the buttons is part of what these tests pin down. The money setting is shared game
 * state, which the fixture saves before a test and restores after it.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/ui_click_points.h"
#include "support/toolbar_root_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// The toolbars with the money setting of each test put back.
class vehicle_editor_toolbars_test : public toolbar_root_test
{
protected:
    void SetUp() override
    {
        toolbar_root_test::SetUp();
        // Saved here for each test, since the money tests write straight into the shared settings
        // and a changed value would carry over to whatever runs next.
        saved_infinite_money = game_settings_get_game_mode_settings().infinite_money;
    }
    void TearDown() override
    {
        game_settings_get_game_mode_settings().infinite_money = saved_infinite_money;
        toolbar_root_test::TearDown();
    }

    // Valid only for buttons 8 to 15 of the top toolbar: the array holds them by their base type,
    // and the cast is unchecked. Buttons 0 to 7 must not be passed here.
    bool lit(c_ui_element_point_button* button) const
    {
        return static_cast<c_ui_element_point_button_toggle*>(button)->is_toggled();
    }

    bool saved_infinite_money = false;
};

TEST_F(vehicle_editor_toolbars_test, the_top_toolbars_buttons_push_their_commands_left_to_right)
{
    auto* toolbar = add_shown(new c_ui_vehicle_editor_top_toolbar());
    // The array is walked in index order, so the expected list also ties each index to its
    // command: buttons[8] pushes 29 and buttons[13] pushes 33, which the next test relies on.
    for (c_ui_element_point_button* button : toolbar->buttons)
        click(*button);
    EXPECT_EQ(commands_taken(),
              (std::vector<uint32_t>{28, 27, 25, 2, 3, 14, 55, 56, 29, 30, 34, 31, 32, 33, 35, 36}));
    // Each mode click turned the previous mode off: only the last one is lit.
    for (uint32_t i = 8; i < 15; ++i)
        EXPECT_FALSE(lit(toolbar->buttons[i])) << i;
    // The last click fell on button 15, and nothing was pressed after it to turn it off.
    EXPECT_TRUE(lit(toolbar->buttons[15]));

    // Left to right without overlap, three separators between the groups, the shelf centred.
    const float shelf_left = corner(*toolbar->tool_shelf).x;
    for (uint32_t i = 0; i < c_ui_vehicle_editor_top_toolbar::button_count; ++i)
    {
        const float left = corner(*toolbar->buttons[i]).x;
        if (i > 0)
        {
            // A button is 0.14 wide, so its left edge lies at least that far from the one before;
            // a separator between two groups only widens the gap. The small tolerance absorbs
            // float rounding.
            EXPECT_GE(left, corner(*toolbar->buttons[i - 1]).x + 0.14f - 1e-5f) << i;
        }
        EXPECT_NEAR(left - shelf_left, toolbar->buttons[i]->x, 1e-5f) << i;
    }
    // The shelf ends exactly with its last button, with no padding on the right.
    EXPECT_NEAR(corner(*toolbar->buttons[15]).x + 0.14f, shelf_left + toolbar->tool_shelf->width, 1e-5f);
    EXPECT_EQ(toolbar->tool_shelf->separators.size(), 3u);
    EXPECT_NEAR(corner(*toolbar->tool_shelf).x + toolbar->tool_shelf->width * 0.5f, ui.width * 0.5f, 1e-4f);
    // corner() is the lower left, so the shelf's height of 0.14 is added to reach the window's
    // top.
    EXPECT_NEAR(corner(*toolbar->tool_shelf).y + 0.14f, ui.height, 1e-4f) << "along the top edge";
}

// MERGE pressed while SELECT is lit takes over; pressed again it turns itself off.
TEST_F(vehicle_editor_toolbars_test, a_second_click_on_the_lit_mode_turns_it_off)
{
    auto* toolbar = add_shown(new c_ui_vehicle_editor_top_toolbar());
    c_ui_element_point_button* select = toolbar->buttons[8];
    c_ui_element_point_button* merge = toolbar->buttons[13];
    click(*select);
    EXPECT_TRUE(lit(select));
    click(*merge);
    EXPECT_FALSE(lit(select));
    EXPECT_TRUE(lit(merge));
    click(*merge);
    EXPECT_FALSE(lit(merge));
    EXPECT_FALSE(lit(select));
    // The command goes out on each click, including the one that turns the mode off: MERGE's 33
    // appears twice, and nothing extra is pushed for SELECT when it loses its light.
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{29, 33, 33}));
}

// Hovering a button slides its dark bubble in below it, holding the title and the text;
// the logic button's bubble holds the legend.
TEST_F(vehicle_editor_toolbars_test, a_hovered_top_button_shows_its_tool_tooltip_below_it)
{
    auto* toolbar = add_shown(new c_ui_vehicle_editor_top_toolbar());
    // Button 1 stands for the plain bubbles and button 12 for the one with the legend. Both live
    // on one toolbar, so the second round also shows that hovering the first button left the other
    // bubble closed.
    for (uint32_t i : {1u, 12u})
    {
        SCOPED_TRACE(i);
        c_ui_element_point_button* button = toolbar->buttons[i];
        c_ui_element_capsule_tooltip* bubble = button->tooltip;
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->side, 1u);
        // Half the button's width of 0.14 puts the bubble's point in the middle of the button; the
        // negative y puts it below the button's lower edge.
        EXPECT_NEAR(bubble->point.x, 0.07f, 1e-6f);
        EXPECT_NEAR(bubble->point.y, -0.119f, 1e-6f);
        EXPECT_FALSE(bubble->shown);
        EXPECT_EQ(bubble->fade, 0);
        const mm_vec2 at = corner(*button);
        ui.on_cursor_move(platform, cursor_at(at.x + 0.07f, at.y + 0.07f), 0.0f, 0.0f, 0);
        // Moving the cursor alone is not enough for the checks below: the bubble's fade only gets
        // above 0 as steps pass.
        step();
        step();
        EXPECT_TRUE(bubble->shown);
        EXPECT_TRUE(bubble->visible);
        EXPECT_GT(bubble->fade, 0);
        // The legend's tooltip is a kind of basic tooltip, so this cast fits both buttons and lets
        // them share the title and width checks.
        auto* content = static_cast<c_ui_vehicle_editor_basic_tool_tooltip*>(bubble->content);
        if (i == 12)
        {
            EXPECT_NE(dynamic_cast<c_ui_vehicle_editor_logic_tool_tooltip*>(content), nullptr);
            EXPECT_FLOAT_EQ(content->width, 0.7f);
            EXPECT_STREQ(content->title.c_str(), "LOGIC");
        }
        else
        {
            EXPECT_FLOAT_EQ(content->width, 0.56f);
            EXPECT_STREQ(content->title.c_str(), "SPAWN");
            EXPECT_STREQ(content->description.c_str(), "Spawn your vehicle in the world.");
        }
    }
}

// Every button's bubble names its own tool: a pair such as UNDO and REDO each with its text.
TEST_F(vehicle_editor_toolbars_test, each_top_button_explains_its_own_tool)
{
    auto* toolbar = add_shown(new c_ui_vehicle_editor_top_toolbar());
    // The entries follow the button indices, so a button moved in the toolbar has to be moved in
    // this table as well.
    const std::pair<const char*, const char*> expected[c_ui_vehicle_editor_top_toolbar::button_count] = {
        {"EXIT", "Exit the editor. This will refund any money spent."},
        {"SPAWN", "Spawn your vehicle in the world."},
        {"NEW VEHICLE", "Discard any changes and start a new vehicle. This will refund any money spent."},
        {"LOAD", "Load a saved vehicle. You will need enough inventory and money to fully construct a loaded "
                 "vehicle."},
        {"SAVE", "Save your vehicle for later."},
        {"WORKSHOP", "Upload your vehicle to the Steam Workshop, or update a previous upload."},
        {"UNDO", "Undo your most recent change."},
        {"REDO", "Redo the previous undo."},
        {"SELECT", "Select components to change their properties. Selectable components will highlight in blue."},
        {"ERASE", "Erase components from your vehicle."},
        {"PAINT", "Change the colors of placed components."},
        {"MOVE", "Move your vehicle within the bounds of the edit grid."},
        {"LOGIC", "Hook up logic connections between components."},
        {"MERGE", "Merge two vehicle bodies. Different bodies are denoted by different colors. Click on a body to "
                  "select it, then click an adjacent one to merge them."},
        {"SELECTION GRID", "Select parts of your vehicle to cut, copy, paste, rotate, flip and move them around. "
                           "Export a selection as a new vehicle, or import a saved subassembly to place on your "
                           "vehicle."},
        {"MICROCONTROLLER EDITOR", "Create and edit microcontrollers to build compact logic circuits for your "
                                   "vehicle."},
    };
    for (uint32_t i = 0; i < c_ui_vehicle_editor_top_toolbar::button_count; ++i)
    {
        ASSERT_NE(toolbar->buttons[i]->tooltip, nullptr) << i;
        // A checked cast, unlike the one in the hover test: a bubble with some other content gives
        // null and stops the test before its title is read.
        auto* content = dynamic_cast<c_ui_vehicle_editor_basic_tool_tooltip*>(toolbar->buttons[i]->tooltip->content);
        ASSERT_NE(content, nullptr) << i;
        EXPECT_STREQ(content->title.c_str(), expected[i].first) << i;
        EXPECT_STREQ(content->description.c_str(), expected[i].second) << i;
    }
}

// The strip covers the window's width however wide it is, and each toolbar slides out of
// view past its own edge when hidden.
TEST_F(vehicle_editor_toolbars_test, the_strips_span_wide_windows_and_slide_out_past_their_edge)
{
    // At nearly seven times as wide as high, this window would show bare ends on a strip of fixed
    // width. It is set before the toolbars are added.
    window(4096, 600);
    auto* top = add_shown(new c_ui_vehicle_editor_top_toolbar());
    auto* bottom = add_shown(new c_ui_vehicle_editor_bottom_toolbar());
    for (const c_ui_element_rectangle* strip : {top->toolbar_background, bottom->toolbar_background})
    {
        const std::optional<ui_window_rect> rect = ui_element_window_rect(ui, *strip, 4096, 600);
        ASSERT_TRUE(rect.has_value());
        // Compared in window pixels and with inequalities, because the strip may reach past the
        // edges but must not stop short of them.
        EXPECT_LE(rect->left, 0);
        EXPECT_GE(rect->right, 4096);
        EXPECT_NEAR(corner(*strip).x + strip->width * 0.5f, ui.width * 0.5f, 1e-3f);
    }
    EXPECT_NEAR(corner(*bottom->tool_shelf).y, 0.0f, 1e-4f) << "along the bottom edge";
    top->set_shown(false, false);
    bottom->set_shown(false, false);
    // The slide and the fade take time, so 60 steps are run before the end state is read.
    for (int i = 0; i < 60; ++i)
        step();
    // y grows upwards, so the top toolbar leaves with a positive offset and the bottom one with a
    // negative one, both by the 0.14 height of a shelf.
    EXPECT_NEAR(top->offset.y, 0.14f, 1e-3f);
    EXPECT_NEAR(bottom->offset.y, -0.14f, 1e-3f);
    // Every part faded out with its toolbar.
    EXPECT_EQ(top->toolbar_background->alpha, 0);
    for (c_ui_element_point_button* button : top->buttons)
        EXPECT_EQ(button->alpha, 0);
    EXPECT_EQ(bottom->toolbar_background->alpha, 0);
    EXPECT_EQ(bottom->inventory_button->alpha, 0);
    // The money display is checked by its visible flag, where the other parts are checked by their
    // alpha.
    EXPECT_FALSE(bottom->money_display->visible);
    EXPECT_EQ(bottom->tool_shelf->separators.get(0)->alpha, 0);
}

// Left to right: hotbar, inventory button, money display; the button opens the inventory.
TEST_F(vehicle_editor_toolbars_test, the_bottom_toolbar_holds_the_hotbar_the_inventory_and_the_money)
{
    auto* toolbar = add_shown(new c_ui_vehicle_editor_bottom_toolbar());
    ASSERT_NE(toolbar->hotbar, nullptr);
    EXPECT_EQ(toolbar->hotbar->slots.size(), c_ui_component_hotbar::slot_count);
    EXPECT_FLOAT_EQ(toolbar->hotbar->x, 0.0f);
    // The hotbar is 1.4 wide and the gaps are 0.05: the button starts at 1.45, the money display
    // at 1.45 + 0.14 + 0.05 = 1.64, and with its width of 0.42 the shelf comes to 2.06.
    EXPECT_NEAR(toolbar->inventory_button->x, 1.4f + 0.05f, 1e-5f);
    EXPECT_NEAR(toolbar->money_display->x, 1.4f + 0.05f + 0.14f + 0.05f, 1e-5f);
    EXPECT_NEAR(toolbar->tool_shelf->width, 1.4f + 0.05f + 0.14f + 0.05f + 0.42f, 1e-5f);
    EXPECT_STREQ(toolbar->money_display->sprite_name.c_str(), "money");
    EXPECT_EQ(toolbar->tool_shelf->separators.size(), 2u);

    click(*toolbar->inventory_button);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{96}));
    c_ui_element_capsule_tooltip* bubble = toolbar->inventory_button->tooltip;
    ASSERT_NE(bubble, nullptr);
    // The top toolbar's bubbles use side 1 and open below their buttons; this button sits on the
    // bottom edge and uses side 0.
    EXPECT_EQ(bubble->side, 0u);
    EXPECT_NEAR(bubble->point.y, -0.021f, 1e-6f);
    EXPECT_STREQ(static_cast<c_ui_vehicle_editor_basic_tool_tooltip*>(bubble->content)->title.c_str(), "INVENTORY");
}

// Covers both starting values and the change away from each, so the display is seen to appear as
// well as to vanish.
TEST_F(vehicle_editor_toolbars_test, the_money_display_shows_only_while_money_counts)
{
    for (bool infinite : {true, false})
    {
        SCOPED_TRACE(infinite);
        // Set before the toolbar is created, so that its very first state is already the one under
        // test.
        game_settings_get_game_mode_settings().infinite_money = infinite;
        auto* toolbar = add_shown(new c_ui_vehicle_editor_bottom_toolbar());
        step();
        EXPECT_EQ(toolbar->money_display->visible != 0, !infinite) << "and stays so while the toolbar fades";
        // The setting changed under a running editor shows at the next refresh.
        game_settings_get_game_mode_settings().infinite_money = !infinite;
        // The display follows a changed setting through this call, so code that switches the
        // setting under a live toolbar has to make it.
        toolbar->refresh_money_display(ui.ctx);
        EXPECT_EQ(toolbar->money_display->visible != 0, infinite);
        // Taken off the root so that the next round's toolbar does not share the screen with this
        // one.
        ui.remove_child(ui.ctx, toolbar);
    }
}

} // namespace
