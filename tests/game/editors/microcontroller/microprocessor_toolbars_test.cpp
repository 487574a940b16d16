/*
 * Puts the microprocessor editor's toolbars on a test UI root, clicks their buttons and compares
 * the command codes that come out with fixed lists. A bar goes in through add_shown, is worked
 * with click, and the codes it pushed are read with commands_taken, which also empties the list,
 * so a comparison covers just the clicks since the previous one. Sprites, tooltips, placement and
 * separators are checked on the same widgets, which ties what the player sees on a button to the
 * code it sends.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_component_toolbar.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_selection_toolbar.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"

#include "support/toolbar_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using microprocessor_toolbars_test = toolbar_root_test;

// What one button must show and the code a click on it must push, so a swapped pair of buttons
// fails on sprite, title and code alike.
struct button_row
{
    const char* sprite;
    uint32_t command;
    const char* title;
};

TEST_F(microprocessor_toolbars_test, the_main_bar_shows_its_buttons_in_order_and_pushes_their_codes)
{
    auto* toolbar = add_shown(new c_ui_vehicle_editor_microprocessor_toolbar());
    // Sized by the bar's own button_count: a row too many does not compile, and a row too few
    // leaves null strings at the end. The codes do not rise along the bar; cut (135) comes before
    // paste (134).
    const button_row rows[c_ui_vehicle_editor_microprocessor_toolbar::button_count] = {
        {"action_cross", 101, "Back"},  {"spawn", 102, "UPDATE"},   {"new", 120, "NEW MICROCONTROLLER"},
        {"load", 111, "LOAD"},          {"save", 112, "SAVE"},      {"steam", 113, "WORKSHOP"},
        {"zone", 105, "DESIGN"},        {"logic_02", 106, "LOGIC"}, {"undo", 131, "UNDO"},
        {"redo", 132, "REDO"},          {"copy", 133, "COPY"},      {"cut", 135, "CUT"},
        {"paste", 134, "PASTE"},
    };
    // Filled in click order and compared once after the loop, so a button that pushes nothing, or
    // pushes twice, shows up as a shifted list.
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < c_ui_vehicle_editor_microprocessor_toolbar::button_count; ++i)
    {
        SCOPED_TRACE(rows[i].sprite);
        c_ui_element_point_button* button = toolbar->button_at(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(std::string(button->sprite_name.c_str()), rows[i].sprite);
        ASSERT_NE(button->tooltip, nullptr);
        // The tooltip holds its content by a general type; the cast proves which kind it is and
        // gives access to the title.
        const auto* content = dynamic_cast<const c_ui_vehicle_editor_basic_tool_tooltip*>(button->tooltip->content);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(std::string(content->title.c_str()), rows[i].title);
        if (i > 0)
        {
            // Left corners lie at least 0.14 apart. The gap may be wider, for instance where a
            // separator stands, so this is a lower bound, with 1e-5 allowed for float rounding.
            EXPECT_GE(corner(*button).x, corner(*toolbar->button_at(i - 1)).x + 0.14f - 1e-5f);
        }
        click(*button);
        expected.push_back(rows[i].command);
    }
    // Reading the codes empties the list, which the check on the disabled button below relies on.
    EXPECT_EQ(commands_taken(), expected);
    EXPECT_EQ(toolbar->tool_shelf->separators.size(), 4u);
    // The row starts 1.2 left of the middle whatever it holds.
    EXPECT_NEAR(corner(*toolbar->button_at(0)).x, ui.width * 0.5f - 1.2f, 1e-4f);

    // A disabled button pushes nothing.
    toolbar->undo_button->set_enabled(ui.ctx, false);
    click(*toolbar->undo_button);
    EXPECT_TRUE(commands_taken().empty());
}

TEST_F(microprocessor_toolbars_test, the_mode_toggles_start_on_design_and_the_other_one_takes_over)
{
    auto* toolbar = add_shown(new c_ui_vehicle_editor_microprocessor_toolbar());
    EXPECT_TRUE(toolbar->design_toggle->is_toggled());
    EXPECT_FALSE(toolbar->logic_toggle->is_toggled());
    // Just the logic toggle is clicked. The design one goes off through the group they share and
    // pushes no code of its own, so 106 stands alone below.
    click(*toolbar->logic_toggle);
    EXPECT_TRUE(toolbar->logic_toggle->is_toggled());
    EXPECT_FALSE(toolbar->design_toggle->is_toggled());
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{106}));

    // Released, the bar's group lets go of the toggles that go with it.
    toolbar->release(ui.ctx);
    // release also nulls the bar's own pointers, so button_at(0) answers null afterwards and not a
    // button that is gone.
    EXPECT_EQ(toolbar->mode_toggles.members.size(), 0u);
    EXPECT_EQ(toolbar->design_toggle, nullptr);
    EXPECT_EQ(toolbar->logic_toggle, nullptr);
    EXPECT_EQ(toolbar->button_at(0), nullptr);
}

TEST_F(microprocessor_toolbars_test, the_bottom_bars_hold_the_hotbar_and_inventory_or_properties_and_delete)
{
    auto* components = add_shown(new c_ui_vehicle_editor_microprocessor_component_toolbar());
    ASSERT_NE(components->hotbar, nullptr);
    EXPECT_EQ(components->hotbar->slots.size(), c_ui_component_hotbar::slot_count);
    EXPECT_EQ(std::string(components->inventory_button->sprite_name.c_str()), "component");
    // The hotbar comes first from the left, then the inventory button.
    EXPECT_LT(corner(*components->hotbar).x, corner(*components->inventory_button).x);
    EXPECT_EQ(components->tool_shelf->separators.size(), 1u);
    click(*components->inventory_button);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{96}));

    auto* selection = add_shown(new c_ui_vehicle_editor_microprocessor_selection_toolbar());
    const struct
    {
        c_ui_element_point_button* button;
        const char* sprite;
        const char* tooltip;
    } rows[] = {
        {selection->properties_button, "mechanics", "Properties"},
        {selection->delete_button, "trash", "Delete [del]"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.sprite);
        EXPECT_EQ(std::string(row.button->sprite_name.c_str()), row.sprite);
        ASSERT_NE(row.button->tooltip, nullptr);
        // These tooltips hold a plain text element, unlike the main bar's, so the cast is to
        // another type.
        const auto* text = dynamic_cast<const c_ui_element_text*>(row.button->tooltip->content);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text->text.c_str()), row.tooltip);
        click(*row.button);
    }
    // Both codes were left in the list by the loop and come out in click order: Properties 129,
    // then Delete 130.
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{129, 130}));
    EXPECT_EQ(selection->tool_shelf->separators.size(), 1u);
    EXPECT_LT(corner(*selection->properties_button).x, corner(*selection->delete_button).x);
    selection->delete_button->set_enabled(ui.ctx, false);
    click(*selection->delete_button);
    EXPECT_TRUE(commands_taken().empty());
}

}
