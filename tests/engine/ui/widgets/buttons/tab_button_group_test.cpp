/*
 * Drives a tab button group with gamepad presses, mouse clicks and animation steps, and checks
 * which tab is selected, which commands get queued and how the tabs are sized. The fixture places
 * one empty group on the screen, add() fills it with tabs whose commands are 100 plus their index,
 * and press() returns what a press queued. A command in an expected list therefore also names the
 * tab that was clicked: 102 stands for tab 2.
 */
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "support/widget_root_fixture.h"

#include <vector>

namespace
{

constexpr uint32_t tab_left = 1u << 3;
constexpr uint32_t tab_right = 1u << 4;

class tab_group : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        group = screen->add_child(ui.ctx, new c_ui_element_tab_button_group(0.1f, 1.5f, 1.5f, 0.1f, 6));
    }

    void add(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            group->add_tab(ui.ctx, mm_string("tab"), 100 + i);
    }

    // Presses a tab action on the pad and takes the commands it queued.
    std::vector<uint32_t> press(uint32_t action, bool* handled = nullptr)
    {
        const bool taken = ui.on_gamepad_button(platform, action, 0, 4, 1);
        if (handled != nullptr)
            *handled = taken;
        // The queue is copied before it is cleared, so the commands of one press never show up in
        // the result of the next.
        std::vector<uint32_t> queued = queued_commands();
        ui.commands.clear();
        return queued;
    }

    std::vector<uint32_t> queued_commands()
    {
        std::vector<uint32_t> queued;
        for (uint32_t code : ui.commands)
            queued.push_back(code);
        return queued;
    }

    // Returns the index of the single selected tab, or 99 when none is selected. With tabs 0 and 2
    // selected, found goes 99, 0, 98, so a double selection fails any comparison with a real
    // index.
    uint32_t selected() const
    {
        uint32_t found = 99;
        for (uint32_t i = 0; i < group->tabs.size(); ++i)
            if (group->tabs.get(i)->selected)
                found = found == 99 ? i : 98; // 98: more than one
        return found;
    }

    c_ui_element_tab_button_group* group = nullptr;
};

TEST_F(tab_group, tabs_line_up_in_the_shelf_and_the_first_is_selected)
{
    add(3);
    EXPECT_FLOAT_EQ(group->tabs.get(0)->x, 0.0f);
    EXPECT_FLOAT_EQ(group->tabs.get(1)->x, 0.375f);
    EXPECT_FLOAT_EQ(group->tabs.get(2)->x, 0.75f);
    EXPECT_FLOAT_EQ(group->shelf->width, 1.125f);
    EXPECT_EQ(selected(), 0u);
}

TEST_F(tab_group, tab_actions_wrap_and_click_the_new_tab_once)
{
    add(3);
    EXPECT_EQ(press(tab_left), std::vector<uint32_t>{102});
    EXPECT_EQ(selected(), 2u);
    EXPECT_EQ(ui.ctx.hovered, group->tabs.get(2)->button_element);
    EXPECT_EQ(press(tab_right), std::vector<uint32_t>{100});
    EXPECT_EQ(selected(), 0u);
    EXPECT_FALSE(group->tabs.get(2)->button_element->is_hovered);
    EXPECT_EQ(press(tab_right), std::vector<uint32_t>{101});
    EXPECT_EQ(selected(), 1u);

    // A mouse click selects too.
    step();
    const mm_vec2 at = corner(*group->tabs.get(2));
    click_at(at.x + 0.1f, at.y + 0.05f);
    EXPECT_EQ(selected(), 2u);
    // The mouse click bypasses press(), so its command is read straight from the queue, which the
    // last press() left empty.
    EXPECT_EQ(queued_commands(), std::vector<uint32_t>{102});
}

TEST_F(tab_group, a_single_tab_clicks_itself_and_a_hidden_or_empty_group_takes_nothing)
{
    bool handled = true;
    EXPECT_TRUE(press(tab_right, &handled).empty()); // no tab yet
    EXPECT_FALSE(handled);

    add(1);
    EXPECT_EQ(press(tab_left), std::vector<uint32_t>{100});
    EXPECT_EQ(press(tab_right), std::vector<uint32_t>{100});
    EXPECT_EQ(selected(), 0u);

    group->set_alpha(ui.ctx, 0);
    EXPECT_TRUE(press(tab_right, &handled).empty());
    EXPECT_FALSE(handled);
}

TEST_F(tab_group, heights_approach_their_targets_by_a_fifth_per_step)
{
    add(2);
    const float h = group->height;
    group->on_tab_right(ui.ctx, ui.commands); // the second tab is selected now
    float first = group->tabs.get(0)->height;
    float second = group->tabs.get(1)->height;
    for (int i = 0; i < 3; ++i)
    {
        step();
        // The unselected tab heads for h - 0.02 and the selected one for h. The expected values
        // repeat the recurrence step by step, starting from the heights read before the loop.
        first += (h - 0.02f - first) * 0.2f;
        second += (h - second) * 0.2f;
        EXPECT_FLOAT_EQ(group->tabs.get(0)->height, first);
        EXPECT_FLOAT_EQ(group->tabs.get(1)->height, second);
    }
    EXPECT_LT(group->tabs.get(0)->height, h);
}

} // namespace
