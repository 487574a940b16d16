/*
 * Checks toggle buttons, the groups that tie them together, the sliding bar that shows their
 * state, and a drag button. Input goes through the UI root, and the parent panel records the
 * clicks and scrolls its children report. A toggle given a group becomes one of its members and
 * leaves it when it is removed from the screen, so a click on one member can turn off the others.
 * The bar moves only in step(), so its position lags behind the toggled state.
 */
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"

#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr float toggles_tolerance = 1e-6f;

// A screen over the root's lower-left corner that writes down what reaches it.
class listening_panel : public c_ui_element_composite_ext
{
public:
    listening_panel() : c_ui_element_composite_ext(0.0f, 0.0f, 3.0f, 2.0f, 6, mm_color8{}) {}
    void on_child_click(mm_ui_context&, c_ui_element_composite_ext* sender, uint32_t) override
    {
        clicks.push_back(sender);
    }
    void on_child_scroll(mm_ui_context&, c_ui_element_composite_ext* sender, int32_t wheel) override
    {
        scrolls.push_back({sender, wheel});
    }
    // Keeps the sender together with the wheel value, because a drag button also reports its
    // movement through the scroll callback.
    struct scroll
    {
        c_ui_element_composite_ext* sender;
        int32_t wheel;
    };
    std::vector<c_ui_element_composite_ext*> clicks;
    std::vector<scroll> scrolls;
};

class widget_toggles : public test_ui_root
{
protected:
    void SetUp() override
    {
        test_ui_root::SetUp();
        screen = static_cast<listening_panel*>(ui.add_leaf_child(ui.ctx, new listening_panel));
    }

    // Toggle i of a row of three 0.14 buttons at y 0.5, 0.2 apart, each pushing 10 + i.
    c_ui_element_point_button_toggle* toggle(uint32_t i, c_ui_toggle_group* group, uint32_t command = 0)
    {
        // A command of 0 means the default 10 + i here, so this helper cannot build a toggle
        // without a command; the test that needs one constructs it directly.
        return screen->add_child(ui.ctx, new c_ui_element_point_button_toggle(
                                             0.5f + 0.2f * float(i), 0.5f, 6, 0.14f,
                                             command == 0 ? 10 + i : command, mm_string("activate"), 0, group));
    }

    // Aims at the centre of toggle i: its left edge plus half of 0.14, so toggle 2 is clicked at x
    // = 0.57 + 0.4 = 0.97.
    void click_toggle(uint32_t i) { click_at(0.57f + 0.2f * float(i), 0.57f); }

    // Which of the toggles are on, as a string of 0 and 1.
    static std::string states(const std::vector<c_ui_element_point_button_toggle*>& toggles)
    {
        std::string out;
        for (c_ui_element_point_button_toggle* t : toggles)
            out += t->is_toggled() ? '1' : '0';
        return out;
    }

    listening_panel* screen = nullptr;
};

TEST_F(widget_toggles, clicks_in_groups_leave_at_most_one_member_on)
{
    struct click_case
    {
        bool exclusive;
        std::vector<uint32_t> clicks;
        std::vector<std::string> after;
    };
    // The two kinds differ only in the third click, on a member that is already on: a
    // non-exclusive group lets it go off, an exclusive one keeps it on.
    const click_case cases[] = {
        {false, {0, 1, 1}, {"100", "010", "000"}},
        {true, {0, 1, 1}, {"100", "010", "010"}},
    };
    for (const click_case& c : cases)
    {
        SCOPED_TRACE(c.exclusive ? "exclusive" : "not exclusive");
        c_ui_toggle_group group;
        group.exclusive = c.exclusive ? 1 : 0;
        std::vector<c_ui_element_point_button_toggle*> toggles = {toggle(0, &group), toggle(1, &group),
                                                                  toggle(2, &group)};
        ASSERT_EQ(group.members.size(), 3u);
        for (size_t k = 0; k < c.clicks.size(); ++k)
        {
            ui.commands.clear();
            click_toggle(c.clicks[k]);
            EXPECT_EQ(states(toggles), c.after[k]) << "click " << k;
            // One command is queued per click even when the state does not change, as with the
            // third click in the exclusive group.
            ASSERT_EQ(ui.commands.size(), 1u);
            EXPECT_EQ(ui.commands.get(0), 10 + c.clicks[k]);
        }
        // Set directly, a member leaves the others as they are; the group turns them off.
        toggles[2]->set_toggled(true);
        // Member 2 joins whatever the clicks left: "000" becomes "001", and "010" becomes "011", a
        // state that clicks alone do not lead to.
        EXPECT_EQ(states(toggles), c.exclusive ? "011" : "001");
        group.set_toggled(ui.ctx, toggles[0], true);
        EXPECT_EQ(states(toggles), "100");
        // A null member with false clears the whole group, even an exclusive one, which cannot be
        // emptied by clicking.
        group.set_toggled(ui.ctx, nullptr, false);
        EXPECT_EQ(states(toggles), "000");
        // The toggles go before the group, a local of this loop pass, is destroyed, because they
        // refer to it. It also frees their places for the next case.
        for (c_ui_element_point_button_toggle* t : toggles)
            screen->remove_child(ui.ctx, t);
        EXPECT_TRUE(group.members.empty());
    }
}

TEST_F(widget_toggles, a_released_member_leaves_its_group_and_the_others_still_work)
{
    c_ui_toggle_group group;
    std::vector<c_ui_element_point_button_toggle*> toggles = {toggle(0, &group), toggle(1, &group),
                                                              toggle(2, &group)};
    click_toggle(0);
    // Toggle 0 is on when it goes, so the group has to cope with losing its active member. The
    // vector still holds its pointer, and only entries 1 and 2 are used from here on.
    screen->remove_child(ui.ctx, toggles[0]);
    ASSERT_EQ(group.members.size(), 2u);
    // The last member took the released one's place.
    EXPECT_EQ(group.members.get(0), static_cast<c_ui_element_toggle_interface*>(toggles[2]));
    click_toggle(1);
    click_toggle(2);
    EXPECT_FALSE(toggles[1]->is_toggled());
    EXPECT_TRUE(toggles[2]->is_toggled());
    // A toggle that is not a member is ignored.
    c_ui_element_point_button_toggle* stranger = toggle(0, nullptr);
    group.remove(stranger);
    EXPECT_EQ(group.members.size(), 2u);
}

TEST_F(widget_toggles, a_toggle_without_release_command_reports_the_click_but_keeps_its_state)
{
    auto* plain = screen->add_child(ui.ctx, new c_ui_element_point_button_toggle(0.5f, 0.5f, 6, 0.14f, 0,
                                                                                 mm_string("activate"), 0, nullptr));
    auto* alone = toggle(1, nullptr);
    click_toggle(0);
    EXPECT_FALSE(plain->is_toggled());
    EXPECT_TRUE(ui.commands.empty());
    // The panel still hears of the click: the missing command suppresses the toggling and the
    // queue entry, not the report.
    EXPECT_EQ(screen->clicks, (std::vector<c_ui_element_composite_ext*>{plain}));
    EXPECT_EQ(plain->state, c_ui_element_button_base::state_hovered);

    // Alone, a click turns it; a release away from it changes nothing.
    click_toggle(1);
    EXPECT_TRUE(alone->is_toggled());
    const mm_platform_cursor on = cursor_at(0.77f, 0.57f);
    const mm_platform_cursor away = cursor_at(2.0f, 1.5f);
    ui.on_cursor_move(platform, on, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, on, 0, 1);
    ui.on_cursor_move(platform, away, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, away, 0, 0);
    EXPECT_TRUE(alone->is_toggled());
    // The single command comes from the completed click; the press that was released elsewhere
    // queued nothing.
    EXPECT_EQ(ui.commands.size(), 1u);
}

TEST_F(widget_toggles, the_bar_slides_out_of_the_box_when_off_and_back_in_when_on)
{
    auto* top = toggle(0, nullptr);
    ASSERT_NE(top->indicator, nullptr);
    EXPECT_EQ(top->indicator_vertical, nullptr);
    EXPECT_EQ(top->indicator->anchor, 0u);
    // Made off, its bar slides up out of the box: gone (one thickness out) at the fourth step.
    const float offsets[] = {0.004f, 0.0072f, 0.00976f, 0.011808f};
    for (float expected : offsets)
    {
        step();
        EXPECT_NEAR(top->indicator->y, expected, toggles_tolerance);
    }

    struct side_case
    {
        int32_t side;
        float off;
    };
    // Side 1 has a horizontal bar that moves in y, sides 2 and 3 a vertical one that moves in x.
    // The sign of off is the direction out of the box: down, left and right.
    const side_case cases[] = {{1, -0.02f}, {2, -0.02f}, {3, 0.02f}};
    for (const side_case& c : cases)
    {
        SCOPED_TRACE(c.side);
        auto* t = screen->add_child(ui.ctx, new c_ui_element_rectangle_button_toggle(
                                                0.5f, 1.0f, 0.4f, 0.1f, 6, 3, mm_color8{42, 41, 39, 255},
                                                mm_color8{64, 145, 180, 255}, mm_color8{192, 120, 86, 255}, true,
                                                c.side, nullptr));
        const bool vertical = c.side >= 2;
        ASSERT_EQ(t->indicator == nullptr, vertical);
        // A reference to the live field, so each check below reads the current offset. It is valid
        // only until the toggle is removed at the end of the pass.
        float& offset = vertical ? t->indicator_vertical->x : t->indicator->y;
        // After 60 steps the remaining distance is 0.02 * 0.8^60, about 3e-8, far below the 1e-4
        // allowed.
        for (int i = 0; i < 60; ++i)
            step();
        EXPECT_NEAR(offset, c.off, 1e-4f);
        // Turned on, it comes back in from that side.
        t->set_toggled(true);
        step();
        // One step back covers a fifth of the way to 0, so 0.8 of the offset is left: -0.02
        // becomes -0.016.
        EXPECT_NEAR(offset, c.off * 0.8f, 1e-4f);
        for (int i = 0; i < 60; ++i)
            step();
        EXPECT_NEAR(offset, 0.0f, 1e-4f);
        screen->remove_child(ui.ctx, t);
    }
}

TEST_F(widget_toggles, a_drag_button_follows_the_pointer_only_while_pressed_and_enabled)
{
    auto* handle = screen->add_child(ui.ctx, new c_ui_element_drag_button(0.5f, 0.0f, 0.14f, mm_string("activate")));
    EXPECT_EQ(handle->anchor, 3u);
    EXPECT_TRUE(handle->is_navigation_box());
    // Middle-left in the 2 high panel: its centre at (0.57, 1.0).
    const float start = handle->x;
    const mm_platform_cursor on = cursor_at(0.57f, 1.0f);
    ui.on_cursor_move(platform, on, 0.0f, 0.0f, 0);
    // Not pressed: neither a move nor a wheel does anything.
    handle->on_mouse_move(ui.ctx, 0.07f, 0.07f, 0.1f, 0.0f, 0);
    ui.on_cursor_move(platform, on, 0.0f, 0.0f, 3);
    EXPECT_EQ(handle->x, start);
    EXPECT_TRUE(screen->scrolls.empty());

    ui.on_mouse_button(platform, on, 0, 1);
    ASSERT_TRUE(handle->is_pressed);
    handle->on_mouse_move(ui.ctx, 0.07f, 0.07f, 0.125f, 0.5f, 0);
    handle->on_mouse_move(ui.ctx, 0.07f, 0.07f, -0.25f, 0.0f, 2);
    // Pressed, the handle adds up the horizontal deltas, 0.125 - 0.25, and ends 0.125 left of
    // where it started.
    EXPECT_EQ(handle->x, start + 0.125f - 0.25f);
    ASSERT_EQ(screen->scrolls.size(), 2u);
    EXPECT_EQ(screen->scrolls[0].sender, handle);
    // The second move passed 2 as its last argument, yet the report carries 0: a drag tells the
    // panel that the handle moved, not how far a wheel turned.
    EXPECT_EQ(screen->scrolls[1].wheel, 0);

    // Disabled in the middle of the drag, with no release sent: the next move must neither shift
    // the handle nor reach the panel, so x and the count of two reports stay.
    handle->set_enabled(ui.ctx, false);
    handle->on_mouse_move(ui.ctx, 0.07f, 0.07f, 0.125f, 0.0f, 0);
    EXPECT_EQ(handle->x, start - 0.125f);
    EXPECT_EQ(screen->scrolls.size(), 2u);
    EXPECT_FALSE(handle->is_navigation_target());
}

} // namespace
