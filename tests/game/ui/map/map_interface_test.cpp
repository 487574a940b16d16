/*
 * Drives the map panel through its tabs, views, dialogs and read-outs, and checks what is shown,
 * highlighted and queued as a command. The fixture puts a new panel on the screen under known
 * game-mode settings and runs one step before a test begins. A test then changes a view, a tab or
 * a setting, lets steps carry the change through, and reads the widgets or clicks them. Draining
 * the queue also clears it, so a check sees just the commands queued since the drain before it.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/ui/map/c_ui_element_map_coordinates.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/ui/map/c_ui_map_fast_travel_view.h"
#include "game/ui/map/c_ui_map_purchase_view.h"
#include "game/ui/map/c_ui_map_research_view.h"
#include "game/ui/map/c_ui_map_research_view_button.h"
#include "game/ui/map/c_ui_map_research_view_panels.h"
#include "game/vehicle/definitions/research/research_tree_node.h"

#include "tests/game/ui/map/map_fixture.h"

#include <gtest/gtest.h>

namespace
{

class map_interface : public test_map_root
{
protected:
    void SetUp() override
    {
        test_map_root::SetUp();
        // These writes come after the base SetUp, which has saved the settings by then. Made
        // earlier, they would be saved too and leak into later tests.
        game_settings_get_game_mode_settings().unlock_all_components = false;
        game_settings_get_game_mode_settings().infinite_money = false;
        game_settings_get_game_mode_settings().cleanup_vehicle = false;
        // The fixture keeps a plain pointer for the tests and never deletes the panel itself.
        panel = static_cast<c_ui_element_map_interface*>(
            screen->add_leaf_child(ui.ctx, new c_ui_element_map_interface(0.0f, 0.0f, 8.0f / 3.0f, 2.0f)));
        step();
    }

    uint8_t highlight(uint32_t tab) const { return panel->tab_highlights[tab]->alpha; }

    c_ui_element_map_interface* panel = nullptr;
};

// The highlight moves over a number of steps, so the test waits before reading it. Nothing selects
// tab 2 again after the research view closes: its return to 255 shows that the panel remembered
// the tab.
TEST_F(map_interface, the_research_view_takes_the_highlight_and_gives_it_back)
{
    steps(30);
    EXPECT_EQ(highlight(0), 255);
    panel->select_tab(2);
    steps(12);
    EXPECT_EQ(highlight(0), 0);
    EXPECT_EQ(highlight(2), 255);

    panel->show_view(ui.ctx, c_ui_element_map_interface::view_research, true);
    steps(22);
    EXPECT_EQ(highlight(2), 0);
    EXPECT_EQ(highlight(c_ui_element_map_interface::research_tab), 255);
    EXPECT_TRUE(panel->research_view->shown);
    EXPECT_TRUE(panel->background->shown);

    // With false the backdrop gets steps to fade out before it is checked. Closing with true, as
    // the test of each view's panel does, hides it without a step in between.
    panel->show_view(ui.ctx, c_ui_element_map_interface::view_none, false);
    steps(22);
    EXPECT_EQ(highlight(2), 255);
    EXPECT_EQ(highlight(c_ui_element_map_interface::research_tab), 0);
    EXPECT_FALSE(panel->background->visible) << "faded out";
}

TEST_F(map_interface, with_every_component_unlocked_research_is_not_offered)
{
    // The panel already exists when the setting changes, so the next step has to pick it up.
    game_settings_get_game_mode_settings().unlock_all_components = true;
    step();
    EXPECT_FALSE(panel->tab_buttons[c_ui_element_map_interface::research_tab]->visible);
    EXPECT_FALSE(panel->research_readout->visible);
    EXPECT_TRUE(panel->money_readout->visible);
    // Asking for the view directly, without the hidden tab, must not get round the setting: the
    // highlight is still on tab 0 after 25 steps.
    panel->show_view(ui.ctx, c_ui_element_map_interface::view_research, true);
    steps(25);
    EXPECT_EQ(highlight(0), 255);
    EXPECT_EQ(highlight(c_ui_element_map_interface::research_tab), 0);

    game_settings_get_game_mode_settings().infinite_money = true;
    step();
    EXPECT_FALSE(panel->money_readout->visible);
}

TEST_F(map_interface, the_cleanup_button_comes_with_the_workbench_view_only_when_allowed)
{
    panel->show_view(ui.ctx, c_ui_element_map_interface::view_workbench, true);
    step();
    EXPECT_TRUE(panel->workbench_dialog->shown);
    EXPECT_FALSE(panel->cleanup_button->visible);
    EXPECT_FALSE(panel->cleanup_label->visible);
    // A click goes to a position, the middle of the button's rectangle, and not to the widget
    // itself. It therefore lands where the hidden button would be, and an empty queue shows that
    // the button doesn't react.
    click(*panel->cleanup_button);
    EXPECT_TRUE(take_commands().empty());

    game_settings_get_game_mode_settings().cleanup_vehicle = true;
    panel->show_view(ui.ctx, c_ui_element_map_interface::view_workbench, true);
    step();
    EXPECT_TRUE(panel->cleanup_label->visible);
    click(*panel->cleanup_button);
    EXPECT_EQ(take_commands(), std::vector<uint32_t>{24});

    // Another view takes it away again.
    panel->show_view(ui.ctx, c_ui_element_map_interface::view_purchase, true);
    // The same spot queued command 24 a moment ago, so the button must stop reacting as well as
    // disappear.
    click(*panel->cleanup_button);
    EXPECT_TRUE(take_commands().empty());
}

TEST_F(map_interface, each_view_shows_its_own_panel_behind_the_backdrop)
{
    struct row
    {
        int32_t view;
        bool fast_travel, purchase, workbench, research, research_dialog;
    };
    // The rows run on one panel, so each also proves that the panel of the row before has gone.
    // View 1 has the backdrop alone, and view 9 shows the research dialog without the research
    // view of 8.
    const row table[] = {
        {1, false, false, false, false, false}, {2, true, false, false, false, false},
        {3, false, true, false, false, false},  {4, false, false, true, false, false},
        {8, false, false, false, true, false},  {9, false, false, false, false, true},
    };
    for (const row& r : table)
    {
        SCOPED_TRACE(r.view);
        panel->show_view(ui.ctx, r.view, true);
        step();
        EXPECT_TRUE(panel->background->shown);
        EXPECT_EQ(panel->background->rectangle->alpha, 255);
        EXPECT_EQ(panel->fast_travel_view->shown, r.fast_travel);
        EXPECT_EQ(panel->purchase_view->shown, r.purchase);
        EXPECT_EQ(panel->workbench_dialog->shown, r.workbench);
        EXPECT_EQ(panel->research_view->shown, r.research);
        EXPECT_EQ(panel->research_dialog->shown, r.research_dialog);
    }
    panel->show_view(ui.ctx, 0, true);
    EXPECT_FALSE(panel->background->visible);
}

TEST_F(map_interface, every_button_queues_its_command)
{
    // Indexed by tab and read up to tab_count, so a new tab needs its command added here in the
    // same position.
    const uint32_t tab_commands[] = {1, 28, 29, 30, 31, 3};
    for (uint32_t i = 0; i < c_ui_element_map_interface::tab_count; ++i)
    {
        click(*panel->tab_buttons[i]);
        // Comparing the whole list also catches a click that queues its command twice or sets off
        // a second button.
        EXPECT_EQ(take_commands(), std::vector<uint32_t>{tab_commands[i]}) << "tab " << i;
    }
    struct row
    {
        int32_t view;
        c_ui_element_point_button* button;
        uint32_t command;
    };
    panel->purchase_view->set_values(ui.ctx, 10, 100);
    // Command 1 is shared by tab 0 and the cancel buttons of views 4 and 2. Views 9 and 3 have
    // cancel commands of their own, 22 and 17.
    const row table[] = {
        {4, panel->workbench_dialog->confirm_button, 15},   {4, panel->workbench_dialog->cancel_button, 1},
        {9, panel->research_dialog->confirm_button, 23},    {9, panel->research_dialog->cancel_button, 22},
        {2, panel->fast_travel_view->confirm_button, 14},   {2, panel->fast_travel_view->cancel_button, 1},
        {3, panel->purchase_view->confirm_button, 16},      {3, panel->purchase_view->cancel_button, 17},
    };
    for (const row& r : table)
    {
        SCOPED_TRACE(r.command);
        panel->show_view(ui.ctx, r.view, true);
        step();
        click(*r.button);
        EXPECT_EQ(take_commands(), std::vector<uint32_t>{r.command});
    }
    // The research dialog's title is green.
    EXPECT_EQ(panel->research_dialog->title_text->color.g, 244);
}

TEST_F(map_interface, read_outs_print_coordinates_money_and_points)
{
    panel->coordinates->set_position(1234.56f, -7.04f, ui.ctx);
    // Values are rounded to one decimal and padded to 11 characters after the colon, which keeps
    // the two lines aligned: five spaces before 1234.6, seven before -7.0.
    EXPECT_STREQ(panel->coordinates->text_icon->label->text.c_str(), "X:     1234.6\nY:       -7.0");
    panel->set_money_and_research(ui.ctx, 0, 12);
    EXPECT_STREQ(panel->money_readout->label->text.c_str(), "$ 0");
    EXPECT_STREQ(panel->research_readout->label->text.c_str(), "12");
    // The one call has to feed both the read-out and the research view, which uses the points to
    // decide what can be begun.
    EXPECT_EQ(panel->research_view->research_points, 12u);
    panel->set_money_and_research(ui.ctx, -5, -5);
    EXPECT_STREQ(panel->money_readout->label->text.c_str(), "$ -5");
    EXPECT_STREQ(panel->research_readout->label->text.c_str(), "-5");
    // No call here sets a date, so this is the text the panel starts with.
    EXPECT_STREQ(panel->date_readout->label->text.c_str(), "01/01/2032");
}

// Guards against a negative balance being treated as a large unsigned one: -5 as a 32-bit unsigned
// number is 4294967291, which would pay for anything.
TEST_F(map_interface, points_below_zero_never_pay_for_research)
{
    mm_queue_owned<research_tree_node> nodes;
    research_tree_node root;
    research_tree_node* item = root.add_technology(nodes, 4, mm_string("Hulls"), mm_string(), 10);
    // Made available by hand, so that the points alone decide whether the begin button is enabled.
    item->state = research_state_available;
    c_ui_map_research_view& view = *panel->research_view;
    view.populate(ui.ctx, nodes);
    panel->show_view(ui.ctx, c_ui_element_map_interface::view_research, true);
    step();
    // The list holds a single technology, so the first button must be its own. The checks below
    // depend on this selection, hence the ASSERT after it.
    click(*view.button_grid->buttons.get(0));
    ASSERT_EQ(view.selected_node, item);

    panel->set_money_and_research(ui.ctx, 0, -5);
    step();
    EXPECT_FALSE(view.active_panel->begin_button->enabled);
    EXPECT_EQ(view.information->details->cost_line->label->color.r, 220);
    EXPECT_EQ(view.information->details->cost_line->label->color.g, 0);

    // The selection stays as it was. New points alone must enable the button on the next step,
    // without another click on the node.
    panel->set_money_and_research(ui.ctx, 0, 10);
    step();
    EXPECT_TRUE(view.active_panel->begin_button->enabled);
    click(*view.active_panel->begin_button);
    EXPECT_EQ(take_commands(), std::vector<uint32_t>{21});
}

} // namespace
