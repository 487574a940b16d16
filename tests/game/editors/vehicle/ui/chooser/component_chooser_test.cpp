#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/logic/microprocessor_library.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"
#include "game/vehicle/definitions/library/component_category.h"

#include "support/component_chooser_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

class component_chooser_test : public component_chooser_rig
{
protected:
    // Presses and releases the left button over the middle of an element.
    void press_on(const mm_ui_element& e, uint32_t action)
    {
        const mm_vec2 lower_left = corner(e);
        const mm_platform_cursor c = cursor_at(lower_left.x + e.width * 0.5f, lower_left.y + e.height * 0.5f);
        ui.on_cursor_move(platform, c, 0.0f, 0.0f, 0);
        ui.on_mouse_button(platform, c, 0, action);
    }

    std::vector<uint32_t> commands_taken()
    {
        std::vector<uint32_t> out;
        for (uint32_t command : ui.commands)
            out.push_back(command);
        ui.commands.clear();
        return out;
    }

    microprocessor_library_entry& add_design(microprocessor_library& library, const char* name)
    {
        auto* design = new microprocessor_library_entry;
        design->name = mm_string(name);
        design->path = mm_string((std::string("data/microprocessors/") + name + ".xml").c_str());
        library.local_entries.push_back_owned(design);
        return *design;
    }
};

// The grid fills the panel's width with eleven cells, and the blocks placed some other way
// (the microcontroller block, the moving halves of jointed blocks, retired blocks) have no
// button; listing again only updates the entries.
TEST_F(component_chooser_test, the_generated_blocks_list_once_on_an_eleven_column_grid)
{
    EXPECT_EQ(grid().columns, 11u);
    EXPECT_NEAR(grid().gap, 0.01f, 1e-6f);
    EXPECT_NEAR(grid().cell, 0.13177f, 1e-5f);
    EXPECT_FLOAT_EQ(chooser->width, 2.6f);
    EXPECT_FLOAT_EQ(chooser->height, 1.4f);

    chooser->add_component_definitions(ui.ctx, generated().library);
    const uint32_t listed = grid().buttons.size();
    EXPECT_GT(listed, 100u);
    EXPECT_EQ(button_of("microprocessor"), nullptr);
    EXPECT_EQ(button_of("multibody_pivot_b"), nullptr) << "a multibody child";
    EXPECT_NE(button_of("multibody_pivot_a"), nullptr) << "its parent half";
    EXPECT_NE(button_of("small_light"), nullptr);
    chooser->add_component_definitions(ui.ctx, generated().library);
    EXPECT_EQ(grid().buttons.size(), listed);
    EXPECT_EQ(chooser->entries.size(), listed);

    chooser->add_node_types(ui.ctx);
    const uint32_t with_nodes = grid().buttons.size();
    EXPECT_GT(with_nodes, listed);
    chooser->add_node_types(ui.ctx);
    EXPECT_EQ(grid().buttons.size(), with_nodes);

    component_definition_library own;
    add_block(own, "microprocessor", 5);
    add_block(own, "retired", 0).flags = component_definition::flag_deprecated;
    add_block(own, "moving_half", 0).flags = component_definition::flag_multibody_child;
    add_block(own, "kept", 0).value = 120;
    chooser->add_component_definitions(ui.ctx, own);
    ASSERT_EQ(grid().buttons.size(), with_nodes + 1);
    EXPECT_EQ(button_of("kept")->shown_entry->value, 120u);
}

// The search keeps lower-case letters, digits and blanks, and heads the grid with what it
// looks for; the unlocked generated blocks show only when unlocking all is on.
TEST_F(component_chooser_test, the_search_filters_the_grid_under_a_results_heading)
{
    game_settings_get_game_mode_settings().unlock_all_components = true;
    chooser->add_component_definitions(ui.ctx, generated().library);
    step();
    EXPECT_TRUE(button_of("01_block")->visible);

    search_for("BUTTON!");
    EXPECT_STREQ(grid().search_text.c_str(), "button");
    EXPECT_TRUE(button_of("button_push")->visible);
    EXPECT_TRUE(button_of("button_toggle")->visible);
    EXPECT_FALSE(button_of("01_block")->visible);
    EXPECT_FALSE(button_of("01_block")->matched);
    ASSERT_FALSE(headings().empty());
    EXPECT_EQ(headings().front(), "RESULTS FOR \"BUTTON\"");
    EXPECT_EQ(button_of("01_block")->image->alpha, 0) << "an unmatched button fades out";

    search_for("xyz");
    EXPECT_EQ(headings(), std::vector<std::string>{"RESULTS FOR \"XYZ\""});
    EXPECT_TRUE(shown_names().empty());

    search_for("");
    EXPECT_TRUE(button_of("01_block")->visible);
    EXPECT_NE(headings().front().rfind("RESULTS", 0), 0u);

    game_settings_get_game_mode_settings().unlock_all_components = false;
    chooser->panel->container->refresh(ui.ctx, true, false);
    EXPECT_TRUE(shown_names().empty()) << "the generated library unlocks nothing";
}

// Category headings compare each shown button with the previous shown one, so a locked
// block between two of a category does not split them; A-to-Z headings compare first
// letters as written.
TEST_F(component_chooser_test, headings_follow_the_grouping)
{
    component_definition_library own;
    add_block(own, "a_first", 2);
    add_block(own, "b_locked", 2).unlocked = 0;
    add_block(own, "c_last", 2);
    add_block(own, "d_other", 4);
    chooser->add_component_definitions(ui.ctx, own);
    const std::string second = component_category_name(2).c_str();
    const std::string fourth = component_category_name(4).c_str();
    auto upper = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
        return s;
    };
    EXPECT_EQ(headings(), (std::vector<std::string>{upper(second), upper(fourth)}));
    EXPECT_EQ(shown_names().size(), 3u);
    EXPECT_FLOAT_EQ(button_of("c_last")->target_x, grid().cell + grid().gap) << "next to the first";
    EXPECT_FALSE(button_of("b_locked")->visible);
    EXPECT_LT(button_of("d_other")->target_y, button_of("c_last")->target_y) << "a heading starts a new row";

    game_settings_get_game_mode_settings().unlock_all_components = true;
    grid().refresh(ui.ctx, true, false);
    EXPECT_EQ(headings().size(), 2u);
    EXPECT_TRUE(button_of("b_locked")->visible);

    microprocessor_library designs;
    add_design(designs, "apple");
    add_design(designs, "Avocado");
    add_design(designs, "banana");
    add_design(designs, "\xc3\xa9lan");
    add_design(designs, "");
    chooser->add_microcontrollers(ui.ctx, designs);
    chooser->add_microcontrollers(ui.ctx, designs);
    EXPECT_EQ(grid().buttons.size(), 9u);
    EXPECT_EQ(headings().back(), "MICROCONTROLLERS");

    step();
    const c_ui_element_point_button& a_to_z = *chooser->panel->group_buttons[2];
    press_on(a_to_z, 1);
    press_on(a_to_z, 0);
    EXPECT_EQ(grid().grouping, c_ui_component_chooser::e_grouping::alphabetical);
    EXPECT_TRUE(commands_taken().empty()) << "the group buttons push nothing";
    const std::vector<std::string> letters = headings();
    // The blocks' display names are their text keys, "def_..."; a letter of several bytes
    // heads its names whole, and a design without a name has an empty heading.
    EXPECT_EQ(letters, (std::vector<std::string>{"", "A", "A", "B", "D", "\xc3\xa9"}));

    grid().grouping = c_ui_component_chooser::e_grouping::none;
    grid().refresh(ui.ctx, true, true);
    EXPECT_TRUE(headings().empty());
}

// A press pushes 90, a release 91; a second release soon after is a double click (92 before
// its 91), and the release after that is a plain one again. The clicked entry goes to the
// information panel.
TEST_F(component_chooser_test, a_button_pushes_the_choose_drag_and_hotbar_commands)
{
    component_definition_library own;
    add_block(own, "kept", 0);
    chooser->add_component_definitions(ui.ctx, own);
    step();
    button_t& button = *button_of("kept");
    press_on(button, 1);
    EXPECT_EQ(commands_taken(), std::vector<uint32_t>{90});
    press_on(button, 0);
    EXPECT_EQ(commands_taken(), std::vector<uint32_t>{91});
    EXPECT_EQ(chooser->get_clicked_entry(), button.shown_entry);
    EXPECT_EQ(chooser->info->shown_entry, button.shown_entry);
    for (int i = 0; i < 10; ++i)
        step();
    press_on(button, 1);
    press_on(button, 0);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{90, 92, 91}));
    step();
    press_on(button, 1);
    press_on(button, 0);
    EXPECT_EQ(commands_taken(), (std::vector<uint32_t>{90, 91}));
}

// Choosing a node type marks its entry alone and shows it; a node type without an entry
// leaves nothing chosen.
TEST_F(component_chooser_test, selecting_a_node_type_marks_and_shows_its_entry)
{
    chooser->add_node_types(ui.ctx);
    const microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
    const microprocessor_node_description* first = nullptr;
    const microprocessor_node_description* second = nullptr;
    for (uint32_t i = 0; i < catalogue.count && second == nullptr; ++i)
        if (!catalogue.data[i].hidden)
            (first == nullptr ? first : second) = &catalogue.data[i];
    ASSERT_NE(second, nullptr);
    chooser->select_node_type(ui.ctx, first);
    component_chooser_entry* chosen = chooser->selected_entry;
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->node_type, first);
    EXPECT_FALSE(chosen->node_type_key.empty());
    EXPECT_EQ(chooser->info->shown_entry, chosen);
    chooser->select_node_type(ui.ctx, second);
    EXPECT_FALSE(chosen->selected);
    EXPECT_TRUE(chooser->selected_entry->selected);
    microprocessor_node_description stranger;
    chooser->select_node_type(ui.ctx, &stranger);
    EXPECT_EQ(chooser->selected_entry, nullptr);
    EXPECT_EQ(grid().headings.size(), 0u) << "node types come in catalogue order, laid out later";
}

// The chooser fades with its shown flag, and a missing item reads "Unknown".
TEST_F(component_chooser_test, the_chooser_fades_with_its_shown_flag)
{
    component_definition_library own;
    add_block(own, "kept", 0);
    chooser->add_component_definitions(ui.ctx, own);
    chooser->shown = 0;
    step();
    EXPECT_FALSE(button_of("kept")->button->visible);
    EXPECT_EQ(button_of("kept")->image->alpha, 0);
    EXPECT_EQ(chooser->panel->title->alpha, 0);
    EXPECT_EQ(chooser->info->title->alpha, 0);
    chooser->shown = 1;
    step();
    EXPECT_TRUE(button_of("kept")->button->visible);
    EXPECT_EQ(button_of("kept")->image->alpha, 255);
    EXPECT_EQ(chooser->panel->title->alpha, 255);
    component_chooser_entry missing;
    missing.kind = component_chooser_entry_microcontroller;
    EXPECT_STREQ(missing.get_display_name().c_str(), "Unknown");
    EXPECT_FALSE(missing.is_available());
}

// A design read again gets a fresh button and, when the information panel shows it, is
// shown again there; the other buttons stay as they are.
TEST_F(component_chooser_test, a_changed_design_is_shown_afresh)
{
    microprocessor_library designs;
    microprocessor_library_entry& pump = add_design(designs, "pump");
    add_design(designs, "door");
    chooser->add_microcontrollers(ui.ctx, designs);
    ASSERT_EQ(grid().buttons.size(), 2u);
    button_t* pump_button = grid().buttons.get(0)->shown_entry->design == &pump ? grid().buttons.get(0)
                                                                                 : grid().buttons.get(1);
    button_t* door_button = pump_button == grid().buttons.get(0) ? grid().buttons.get(1) : grid().buttons.get(0);
    chooser->info->shown_entry = pump_button->shown_entry;
    chooser->info->show_entry(ui.ctx);
    EXPECT_STREQ(chooser->info->title->text.c_str(), "PUMP");
    const c_ui_element_capsule_tooltip* pump_tooltip = pump_button->tooltip;
    const c_ui_element_capsule_tooltip* door_tooltip = door_button->tooltip;

    chooser->refresh_changed_microcontrollers(ui.ctx);
    EXPECT_EQ(pump_button->tooltip, pump_tooltip);
    pump.name = mm_string("Bilge pump");
    pump.changed = true;
    chooser->refresh_changed_microcontrollers(ui.ctx);
    EXPECT_NE(pump_button->tooltip, pump_tooltip);
    EXPECT_EQ(door_button->tooltip, door_tooltip);
    EXPECT_STREQ(chooser->info->title->text.c_str(), "BILGE PUMP");
}

// A design saved under a name keeps its own ("Microcontroller" until the player names it):
// the search finds it by either, but a Workshop design only by its name, since its file's
// name is not the player's; and every design, however named, is found as a microcontroller.
TEST_F(component_chooser_test, the_search_finds_a_design_as_a_microcontroller_and_by_the_name_it_was_saved_under)
{
    microprocessor_library designs;
    microprocessor_library_entry& journey = add_design(designs, "journey");
    journey.name = mm_string("Microcontroller");
    add_design(designs, "pump_v2").name = mm_string("Bilge pump");
    auto* winch = new microprocessor_library_entry;
    winch->name = mm_string("Winch");
    winch->is_workshop = 1;
    winch->path = mm_string("/workshop/content/4001/microcontroller.xml");
    designs.workshop_entries.push_back_owned(winch);
    chooser->add_microcontrollers(ui.ctx, designs);

    const struct
    {
        const char* search;
        std::vector<std::string> shown;
    } cases[] = {
        {"journey", {"Microcontroller"}},
        {"JOURNEY", {"Microcontroller"}},
        {"pump_v2", {"Bilge pump"}},
        {"bilge", {"Bilge pump"}},
        {"microcontroller", {"Bilge pump", "Microcontroller", "Winch"}},
        {"micro", {"Bilge pump", "Microcontroller", "Winch"}},
        {"xml", {}},
        {"winch", {"Winch"}},
    };
    for (const auto& c : cases)
    {
        search_for(c.search);
        EXPECT_EQ(shown_names(), c.shown) << c.search;
    }
}

} // namespace
