/*
 * Builds the simulation state's developer panels without running the game and checks them through
 * their overlay. The fixture makes the state and a pointer on its overlay, then builds the panels
 * with the pointer's platform. Presses and releases made through the pointer leave codes in the
 * overlay's event list, and take_codes reads and empties that list so a test can check one step at
 * a time. The tests cover the freshly built columns and lists, when a button reports, and which
 * panel a chosen tab shows.
 */
#include "engine/render/mm_resource_manager.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/world/scene/c_scene.h"

#include "support/dev_ui_pointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace
{

// The simulation state with only its developer panels built, driven through its overlay.
class simulation_dev_panels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the pointer is made from the state's overlay, and the panels are
        // built with the platform that the pointer carries.
        state = std::make_unique<c_game_state_simulation>(deferred, manager, scene);
        pointer = std::make_unique<dev_ui_pointer>(state->dev_ui, 1280, 1024);
        state->build_dev_panels(pointer->platform, manager);
    }
    void TearDown() override
    {
        // The state goes first, while the platform its panels were built with still exists in the
        // pointer.
        state.reset();
        pointer.reset();
    }

    // The codes the overlay reported since the last call.
    std::vector<uint32_t> take_codes()
    {
        std::vector<uint32_t> codes;
        for (uint32_t code : state->dev_ui.events)
            codes.push_back(code);
        // Without this, codes from an earlier step would show up in the next check, and an empty
        // result would no longer mean that the step reported nothing.
        state->dev_ui.events.clear();
        return codes;
    }

    // The first button with this label under `box`.
    static mm_dev_ui_item_button_press* find_button(mm_dev_ui_composite& box, const char* label)
    {
        // Searches depth first, so a match inside a nested box wins over one in a later sibling.
        // The label must match whole; null means no button has it.
        for (mm_dev_ui_element* child : box.children)
        {
            if (auto* button = dynamic_cast<mm_dev_ui_item_button_press*>(child))
                if (button->label.equals_c_string(label))
                    return button;
            if (auto* inner = dynamic_cast<mm_dev_ui_composite*>(child))
                if (mm_dev_ui_item_button_press* found = find_button(*inner, label))
                    return found;
        }
        return nullptr;
    }

    // Shows one panel as a developer build would, with its column laid out.
    void show_panel(mm_dev_ui_layout_column* panel)
    {
        // The build leaves columns hidden, so a test calls this before it aims the pointer at a
        // button inside one.
        panel->visible = 1;
        panel->layout();
    }

    // The state is constructed from these three. Members are destroyed in reverse order, so they
    // outlive both pointers below.
    mm_resource_manager manager;
    c_resource_manager_deferred deferred;
    c_scene scene;
    std::unique_ptr<c_game_state_simulation> state;
    std::unique_ptr<dev_ui_pointer> pointer;
};

} // namespace

TEST_F(simulation_dev_panels, every_column_starts_hidden_and_the_selectors_offer_their_lists)
{
    c_game_state_simulation& s = *state;
    EXPECT_EQ(s.dev_ui_tab, 0);
    for (mm_dev_ui_layout_column* column :
         {s.dev_tab_bar, s.dev_general_panel, s.dev_render_panel, s.dev_ocean_panel, s.dev_spawn_panel})
    {
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->visible, 0);
    }

    // An assertion that stops the test, because the loop below reads options 0 to 31.
    ASSERT_EQ(s.stencil_index_selector->options.size(), 32u);
    for (uint32_t i = 0; i < 32; ++i)
    {
        EXPECT_STREQ(s.stencil_index_selector->options.get(i).name.c_str(), std::to_string(i).c_str());
        EXPECT_EQ(s.stencil_index_selector->options.get(i).value, int32_t(i));
    }

    // Each value indexes the component flags: all 60 types, each once.
    ASSERT_EQ(s.debug_component_selector->options.size(), c_game_state_simulation::component_type_count);
    std::set<int32_t> values;
    for (const mm_dev_ui_selector_option& option : s.debug_component_selector->options)
        values.insert(option.value);
    // The set drops duplicates, so 60 distinct whole numbers with 0 lowest and 59 highest leave no
    // gap.
    EXPECT_EQ(values.size(), 60u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 59);

    // The lists the spawn commands read, at their ends.
    EXPECT_EQ(s.spawn_zombie_selector->options.size(), 33u);
    // An option's value is not its position: here position 32 holds 96, and among the objects
    // position 55 holds 57.
    EXPECT_EQ(s.spawn_zombie_selector->options.get(32).value, 96);
    EXPECT_STREQ(s.spawn_zombie_selector->options.get(32).name.c_str(), "zombie_female_surgeon");
    ASSERT_EQ(s.spawn_object_selector->options.size(), 58u);
    EXPECT_STREQ(s.spawn_object_selector->options.get(55).name.c_str(), "flare");
    EXPECT_EQ(s.spawn_object_selector->options.get(55).value, 57);
    EXPECT_EQ(s.spawn_object_selector->options.get(57).value, 73);
    // The boxes hold text, so the starting numbers are compared as written.
    EXPECT_STREQ(s.phillips_height_box->text.c_str(), "0.00005");
    EXPECT_STREQ(s.wind_z_box->text.c_str(), "5");
}

TEST_F(simulation_dev_panels, buttons_report_on_press_or_release_and_toggles_on_every_switch)
{
    show_panel(state->dev_general_panel);
    show_panel(state->dev_spawn_panel);

    // "Replay" acts as soon as it is pressed; the release adds nothing.
    ASSERT_TRUE(pointer->point_at(state->recorder_replay_button));
    pointer->press();
    // Taking the codes between press and release shows which of the two reported.
    EXPECT_EQ(take_codes(), std::vector<uint32_t>{73});
    pointer->release();
    EXPECT_TRUE(take_codes().empty());

    // "spawn vehicle" acts once, when let go.
    mm_dev_ui_item_button_press* spawn = find_button(*state->dev_spawn_panel, "spawn vehicle");
    ASSERT_NE(spawn, nullptr);
    ASSERT_TRUE(pointer->point_at(spawn));
    pointer->press();
    EXPECT_TRUE(take_codes().empty());
    pointer->release();
    EXPECT_EQ(take_codes(), std::vector<uint32_t>{21});

    // The handler flips its own flag, so on and off report the same code.
    mm_dev_ui_item_button_press* network = find_button(*state->dev_general_panel, "network ui");
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(pointer->click(network));
    ASSERT_TRUE(pointer->click(network));
    // Both clicks are read together: reporting on press and release alike would give four codes
    // here.
    EXPECT_EQ(take_codes(), (std::vector<uint32_t>{65, 65}));
}

TEST_F(simulation_dev_panels, a_tab_shows_its_panel_only_while_the_tab_bar_is_shown)
{
    c_game_state_simulation& s = *state;
    // Listed in tab order, so an index here is also the tab number; the ocean tab is 2.
    mm_dev_ui_layout_column* panels[] = {s.dev_general_panel, s.dev_render_panel, s.dev_ocean_panel,
                                         s.dev_spawn_panel};

    // With the bar hidden the choice is remembered, but no panel appears.
    s.select_dev_tab(c_game_state_simulation::dev_tab_ocean);
    EXPECT_EQ(s.dev_ui_tab, 2);
    EXPECT_EQ(s.dev_tab_bar->visible, 0);
    for (mm_dev_ui_layout_column* panel : panels)
        EXPECT_EQ(panel->visible, 0);

    s.dev_tab_bar->visible = 1;
    // Tab 2 was chosen above, so the passes go from 2 to 0, 1, 2 and 3, and each must also hide
    // the panel shown before it.
    for (int32_t tab = 0; tab < 4; ++tab)
    {
        SCOPED_TRACE(tab);
        s.select_dev_tab(tab);
        EXPECT_EQ(s.dev_tab_bar->visible, 1);
        int32_t shown = 0;
        for (int32_t i = 0; i < 4; ++i)
        {
            shown += panels[i]->visible;
            EXPECT_EQ(panels[i]->visible, i == tab ? 1 : 0);
        }
        EXPECT_EQ(shown, 1);
    }

    // The tab bar's buttons send the commands whose handler calls this rule.
    ASSERT_TRUE(pointer->click(find_button(*s.dev_tab_bar, "spawn")));
    // This is the only code since the test began, so the direct select_dev_tab calls above
    // reported none.
    EXPECT_EQ(take_codes(), std::vector<uint32_t>{81});
}
