#include "engine/ui/mm_ui.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/ui_probe_element.h"

#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A root on a fake clock in a window of a chosen size.
class ui_root : public test_ui_root
{
protected:
    // A probe placed from the root's lower-left corner.
    ui_probe* probe(const std::string& label, float x, float y, float w, float h)
    {
        return static_cast<ui_probe*>(ui.add_leaf_child(ui.ctx, new ui_probe(journal, label, x, y, w, h, 6)));
    }

    // A button: its own navigation box and target.
    ui_probe* button(const std::string& label, float x, float y, float w = 0.2f, float h = 0.2f)
    {
        ui_probe* p = probe(label, x, y, w, h);
        p->box = p->target = true;
        return p;
    }

    std::vector<std::string> take_journal()
    {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;
};

TEST_F(ui_root, the_shorter_window_side_is_two_units_and_cursors_map_from_window_units)
{
    EXPECT_FLOAT_EQ(ui.width, 2.0f * 1920.0f / 1080.0f);
    EXPECT_EQ(ui.height, 2.0f);
    EXPECT_FLOAT_EQ(ui.camera.extent_right, 1920.0f / 1080.0f);
    EXPECT_EQ(ui.camera.extent_top, 1.0f);

    // A probe covering the root reports root-local points.
    ui_probe* all = probe("all", 0, 0, ui.width, ui.height);
    ui.on_cursor_move(platform, cursor(0.0f, 0.0f), 0.1f, 0.2f, 0);
    EXPECT_FLOAT_EQ(all->last_point.x, 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(all->last_point.y, 1.0f);
    EXPECT_FLOAT_EQ(all->last_motion.x, 0.1f * 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(all->last_motion.y, -0.2f);
    // The window's top-left corner is the root's upper-left corner.
    ui.on_cursor_move(platform, cursor(-1.0f, -1.0f), 0, 0, 0);
    EXPECT_FLOAT_EQ(all->last_point.x, 0.0f);
    EXPECT_FLOAT_EQ(all->last_point.y, 2.0f);

    // Portrait: 2 wide and 2 / a high.
    window(500, 1000);
    all->width = ui.width;
    all->height = ui.height;
    EXPECT_EQ(ui.width, 2.0f);
    EXPECT_EQ(ui.height, 4.0f);
    ui.on_cursor_move(platform, cursor(0.5f, 0.5f), 0.1f, 0.2f, 0);
    EXPECT_FLOAT_EQ(all->last_point.x, 1.5f);
    EXPECT_FLOAT_EQ(all->last_point.y, 1.0f);
    EXPECT_FLOAT_EQ(all->last_motion.y, -0.4f);
}

TEST_F(ui_root, the_tree_updates_in_steps_of_16_ms_and_never_twice_in_one_call)
{
    ui_probe* counter = probe("counter", 0, 0, 1, 1);
    struct pace
    {
        uint32_t start;
        uint32_t gap;
    };
    // Also across the wrap of the millisecond clock.
    for (const pace p : {pace{1000, 5}, pace{0xffffff00u, 5}, pace{1000, 50}, pace{0xffffff00u, 50}})
    {
        SCOPED_TRACE(testing::Message() << p.start << " every " << p.gap << " ms");
        ui.last_update_ms = 0;
        g_test_ui_now_ms = p.start;
        std::vector<uint32_t> updating_calls;
        for (uint32_t call = 0; call < 400; ++call)
        {
            const uint32_t before = counter->updates;
            ui.update(platform);
            ASSERT_LE(counter->updates - before, 1u);
            if (counter->updates != before)
                updating_calls.push_back(call);
            g_test_ui_now_ms += p.gap;
        }
        if (p.gap == 50)
        {
            EXPECT_EQ(updating_calls.size(), 400u);
            continue;
        }
        // After catching up (at most one step behind), every third or fourth call.
        ASSERT_GT(updating_calls.size(), 3u);
        for (size_t i = 3; i < updating_calls.size(); ++i)
        {
            const uint32_t apart = updating_calls[i] - updating_calls[i - 1];
            EXPECT_TRUE(apart == 3 || apart == 4) << "calls " << updating_calls[i - 1] << " and " << updating_calls[i];
        }
        // One step per 16 ms on average: 2000 ms give 125 steps, give or take the catch-up.
        EXPECT_NEAR(double(updating_calls.size()), 125.0, 2.0);
    }
}

// Frames slower than a step still take one step each: the step says how long it stood for.
TEST_F(ui_root, each_step_tells_the_real_time_it_stands_for)
{
    probe("counter", 0, 0, 1, 1);
    struct frame
    {
        uint32_t gap;
        uint32_t step_ms;
    };
    g_test_ui_now_ms = 0xffffff00u;
    ui.update(platform);
    EXPECT_EQ(ui.ctx.step_ms, 16u) << "the first step";
    // Also across the wrap of the millisecond clock; a stall counts as a second.
    for (const frame f : {frame{50, 50}, frame{140, 140}, frame{40, 40}, frame{5000, 1000}, frame{1000, 1000},
                          frame{33, 33}})
    {
        g_test_ui_now_ms += f.gap;
        ui.update(platform);
        EXPECT_EQ(ui.ctx.step_ms, f.step_ms) << "after " << f.gap << " ms";
    }
}

TEST_F(ui_root, the_stick_moves_the_hover_between_boxes)
{
    // From the root's lower-left corner (root 3.56 x 2): a centre button with neighbours.
    ui_probe* centre = button("centre", 1.6f, 0.9f);
    ui_probe* right = button("right", 2.2f, 0.9f);
    ui_probe* up = button("up", 1.6f, 1.5f);
    ui_probe* far_left = button("far_left", 0.1f, 0.3f);
    ui.ctx.hovered = centre;

    struct step
    {
        float x, y;
        bool used;
        ui_probe* hovered_after;
    };
    // The pad's y axis points down: y -0.5 is up.
    const step steps[] = {
        {0.28f, 0.0f, false, centre},  // inside the dead zone
        {0.5f, 0.0f, true, right},     // one move right
        {0.5f, 0.0f, false, right},    // held: no second move
        {0.26f, 0.0f, false, right},   // not yet back within 0.25
        {0.24f, 0.0f, false, right},   // back at rest
        {-0.5f, 0.0f, true, centre},   // left again
        {0.0f, 0.0f, false, centre},
        {0.5f, -0.5f, true, right},    // exactly 45 degrees goes right, not up
        {0.0f, 0.0f, false, right},
        {-0.4f, -0.4f, true, up},      // up-left: the next direction clockwise is up
        {0.0f, 0.0f, false, up},
        {0.0f, -0.9f, false, up},      // nothing above
        {0.0f, 0.0f, false, up},
        {-0.3f, 0.9f, true, centre},   // down, a little left: still down
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const step& s = steps[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(ui.on_gamepad_axis(platform, mm_vec2{s.x, s.y}), s.used);
        EXPECT_EQ(ui.ctx.hovered, s.hovered_after);
    }
    EXPECT_TRUE(ui.ctx.gamepad_mode);
    EXPECT_EQ(right->is_hovered, 0);
    EXPECT_EQ(centre->is_hovered, 1);

    // Nothing in the band to the left: the second pass finds the box ahead and nearest.
    ui.on_gamepad_axis(platform, mm_vec2{});
    EXPECT_TRUE(ui.on_gamepad_axis(platform, mm_vec2{-1.0f, 0.0f}));
    EXPECT_EQ(ui.ctx.hovered, far_left);
}

TEST_F(ui_root, of_two_boxes_at_the_same_distance_the_first_in_tree_order_wins)
{
    ui_probe* start = button("start", 1.0f, 0.9f);
    ui_probe* first = button("first", 2.0f, 0.95f);
    button("second", 2.0f, 0.85f);
    ui.ctx.hovered = start;
    EXPECT_TRUE(ui.on_gamepad_axis(platform, mm_vec2{1.0f, 0.0f}));
    EXPECT_EQ(ui.ctx.hovered, first);
}

TEST_F(ui_root, portrait_windows_navigate_and_tab_over_the_whole_root)
{
    // 2 wide and 4 high: the top and bottom units lie outside the -1 to 1 square.
    window(500, 1000);
    ui_probe* middle = button("middle", 0.9f, 1.9f);
    ui_probe* top = button("top", 0.9f, 3.6f);
    ui_probe* tabs = probe("tabs", 0.0f, 0.1f, 2.0f, 0.2f);
    tabs->tab_receiver = true;
    ui.ctx.hovered = middle;
    EXPECT_TRUE(ui.on_gamepad_axis(platform, mm_vec2{0.0f, -1.0f}));
    EXPECT_EQ(ui.ctx.hovered, top);
    take_journal();
    EXPECT_TRUE(ui.on_gamepad_button(platform, 1u << 3, 0, 4, 1));
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"tabs:tab_left"}));
}

TEST_F(ui_root, no_navigation_without_a_hover_in_a_box_while_select_is_held_or_text_is_typed)
{
    ui_probe* a = button("a", 1.0f, 0.9f);
    ui_probe* b = button("b", 2.0f, 0.9f);
    ui_probe* plain = probe("plain", 0.0f, 0.0f, 0.2f, 0.2f);
    ui.ctx.hovered = plain;
    EXPECT_FALSE(ui.on_gamepad_axis(platform, mm_vec2{1.0f, 0.0f}));
    ui.on_gamepad_axis(platform, mm_vec2{});

    ui.ctx.hovered = a;
    ui.ctx.text_entry_active = 1;
    EXPECT_FALSE(ui.on_gamepad_axis(platform, mm_vec2{1.0f, 0.0f}));
    ui.ctx.text_entry_active = 0;
    ui.select_held = 1;
    EXPECT_FALSE(ui.on_gamepad_axis(platform, mm_vec2{1.0f, 0.0f}));
    ui.select_held = 0;
    EXPECT_TRUE(ui.on_gamepad_axis(platform, mm_vec2{1.0f, 0.0f}));
    EXPECT_EQ(ui.ctx.hovered, b);
}

TEST_F(ui_root, the_gamepad_hover_settles_on_a_box_at_each_update)
{
    // The buttons sit in a panel that can be made modal.
    auto* panel = static_cast<ui_probe_group*>(ui.add_leaf_child(ui.ctx, new ui_probe_group(0, 0, 2.0f, 2.0f)));
    auto add_button = [&](const std::string& label, float x) {
        auto* p = static_cast<ui_probe*>(panel->add_leaf_child(ui.ctx, new ui_probe(journal, label, x, 0.5f, 0.2f, 0.2f)));
        p->box = p->target = true;
        return p;
    };
    ui_probe* first = add_button("first", 0.5f);
    ui_probe* second = add_button("second", 1.5f);
    ui_probe* plain = probe("plain", 2.5f, 0.5f, 0.2f, 0.2f);

    // Outside gamepad mode nothing moves.
    ui.ctx.hovered = plain;
    ui.update(platform);
    EXPECT_EQ(ui.ctx.hovered, plain);

    ui.ctx.gamepad_mode = 1;
    take_journal();
    ui.update(platform);
    EXPECT_EQ(ui.ctx.hovered, first);
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"plain:leave", "first:enter"}));

    // A hover request is used up even where the hover stays on its box.
    ui.ctx.hover_request = second;
    ui.update(platform);
    EXPECT_EQ(ui.ctx.hovered, first);
    EXPECT_EQ(ui.ctx.hover_request, nullptr);
    // Where the hover has to move, the request says where to, unless a modal element is up.
    ui.ctx.hovered = plain;
    ui.ctx.hover_request = second;
    ui.ctx.modal = panel;
    ui.update(platform);
    EXPECT_EQ(ui.ctx.hovered, first);
    EXPECT_EQ(ui.ctx.hover_request, second);
    ui.ctx.hovered = plain;
    ui.ctx.modal = nullptr;
    ui.update(platform);
    EXPECT_EQ(ui.ctx.hovered, second);
    EXPECT_EQ(ui.ctx.hover_request, nullptr);
}

TEST_F(ui_root, the_left_button_presses_the_element_under_the_pointer_and_keeps_it_captured)
{
    ui_probe* a = probe("a", 0.5f, 0.5f, 0.5f, 0.5f);
    ui_probe* b = probe("b", 2.0f, 0.5f, 0.5f, 0.5f);

    EXPECT_FALSE(ui.on_cursor_move(platform, cursor_at(0.6f, 0.7f), 0, 0, 0));
    EXPECT_EQ(ui.ctx.hovered, a);
    take_journal();
    EXPECT_TRUE(ui.on_mouse_button(platform, cursor_at(0.6f, 0.7f), 0, 1));
    EXPECT_EQ(ui.ctx.captured, a);
    EXPECT_EQ(a->is_pressed, 1);
    EXPECT_FLOAT_EQ(a->last_point.x, 0.1f);
    EXPECT_FLOAT_EQ(a->last_point.y, 0.2f);
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"a:capture", "a:press"}));
    // A second press report changes nothing.
    EXPECT_TRUE(ui.on_left_mouse_button(platform, cursor_at(0.6f, 0.7f), 1));
    EXPECT_TRUE(take_journal().empty());

    // A drag: the hover stays on a while the button is held.
    EXPECT_TRUE(ui.on_cursor_move(platform, cursor_at(2.1f, 0.6f), 0, 0, 0));
    EXPECT_EQ(ui.ctx.hovered, a);
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"a:move"}));

    // Released over b: a hears of it, stops being hovered and stays captured.
    EXPECT_TRUE(ui.on_mouse_button(platform, cursor_at(2.1f, 0.6f), 0, 0));
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"a:button0", "a:release_press"}));
    EXPECT_EQ(ui.ctx.captured, a);
    EXPECT_EQ(a->is_pressed, 0);
    EXPECT_EQ(a->is_hovered, 0);
    EXPECT_EQ(ui.commands.size(), 2u);

    // A right press ends the capture.
    EXPECT_FALSE(ui.on_mouse_button(platform, cursor_at(2.1f, 0.6f), 1, 1));
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"a:button1", "a:lost"}));
    EXPECT_EQ(ui.ctx.captured, nullptr);

    // A press goes to what lies under the pointer, whatever the last move hovered: an element
    // that came under a pointer at rest (b, slid under it) is hovered and pressed...
    ui.on_cursor_move(platform, cursor_at(3.0f, 1.8f), 0, 0, 0);
    EXPECT_EQ(ui.ctx.hovered, nullptr);
    take_journal();
    EXPECT_TRUE(ui.on_mouse_button(platform, cursor_at(2.1f, 0.6f), 0, 1));
    EXPECT_EQ(ui.ctx.captured, b);
    EXPECT_EQ(b->is_hovered, 1);
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"b:enter", "b:capture", "b:press"}));
    ui.on_mouse_button(platform, cursor_at(2.1f, 0.6f), 0, 0);
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"b:button0", "b:release_press"}));

    // ... and one that left it (b, over which the last move stopped) is not: a press over
    // nothing ends the hover and the capture without a press.
    EXPECT_FALSE(ui.on_mouse_button(platform, cursor_at(3.0f, 1.8f), 0, 1));
    EXPECT_EQ(ui.ctx.captured, nullptr);
    EXPECT_EQ(ui.ctx.hovered, nullptr);
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"b:button0", "b:leave", "b:lost"}));
}

// A click whose element slides away between its press and its release, the pointer held still,
// still counts: at a low frame rate a view sliding in moves between the two.
TEST_F(ui_root, a_release_where_the_press_was_keeps_the_click_of_an_element_that_slid_away)
{
    ui_probe* a = probe("a", 0.5f, 0.5f, 0.5f, 0.5f);
    ui.on_mouse_button(platform, cursor_at(0.6f, 0.7f), 0, 1);
    ASSERT_EQ(ui.ctx.captured, a);
    a->x += 1.0f;
    take_journal();
    ui.on_mouse_button(platform, cursor_at(0.6f, 0.7f), 0, 0);
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"a:button0", "a:release_press"}));
    EXPECT_EQ(a->is_hovered, 1);
}

TEST_F(ui_root, select_on_the_pad_clicks_the_hovered_element_unless_a_modal_element_takes_it)
{
    ui_probe* target = button("target", 0.5f, 0.5f);
    ui_probe* dialog = probe("dialog", 1.5f, 0.5f, 1.0f, 1.0f);
    ui.ctx.hovered = target;

    ui.ctx.modal = dialog;
    dialog->consumes_pad = true;
    EXPECT_TRUE(ui.on_gamepad_button(platform, 1, 0, 0, 1));
    EXPECT_TRUE(ui.on_gamepad_button(platform, 1, 0, 0, 0));
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"dialog:pad", "dialog:pad"}));
    EXPECT_EQ(ui.ctx.captured, nullptr);
    EXPECT_TRUE(ui.commands.empty());

    dialog->consumes_pad = false;
    EXPECT_TRUE(ui.on_gamepad_button(platform, 1, 0, 0, 1));
    EXPECT_EQ(ui.ctx.captured, target);
    EXPECT_TRUE(ui.on_gamepad_button(platform, 1, 0, 0, 0));
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"dialog:pad", "target:capture", "target:press", "dialog:pad",
                                                        "target:pad", "target:release_press"}));
    EXPECT_EQ(ui.commands.size(), 2u);
    EXPECT_EQ(ui.ctx.action_flags, 1u);
    EXPECT_TRUE(ui.ctx.gamepad_mode);

    // Without the select bit nothing is clicked.
    ui.ctx.modal = nullptr;
    EXPECT_FALSE(ui.on_gamepad_button(platform, 2, 0, 1, 1));
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"target:pad"}));
}

TEST_F(ui_root, tab_buttons_go_to_the_first_tab_receiver_on_screen)
{
    ui_probe* tabs = probe("tabs", 0.5f, 1.5f, 1.0f, 0.2f);
    tabs->tab_receiver = true;
    EXPECT_TRUE(ui.on_gamepad_button(platform, 1u << 3, 0, 4, 1));
    EXPECT_TRUE(ui.on_gamepad_button(platform, 1u << 4, 0, 5, 1));
    EXPECT_FALSE(ui.on_gamepad_button(platform, 1u << 4, 0, 5, 0));
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"tabs:tab_left", "tabs:tab_right"}));
}

TEST_F(ui_root, elements_removed_while_modal_or_requested_leave_nothing_behind)
{
    ui_probe* target = button("target", 0.5f, 0.5f);
    ui_probe* dialog = button("dialog", 1.5f, 0.5f);
    ui_probe* requested = button("requested", 2.5f, 0.5f);
    ui.ctx.hovered = target;
    ui.ctx.captured = dialog;
    ui.ctx.modal = dialog;
    ui.ctx.hover_request = requested;

    ui.remove_child(ui.ctx, dialog);
    ui.remove_child(ui.ctx, requested);
    EXPECT_EQ(ui.ctx.modal, nullptr);
    EXPECT_EQ(ui.ctx.captured, nullptr);
    EXPECT_EQ(ui.ctx.hover_request, nullptr);

    // Gamepad events and updates now reach only the elements still there (ASan watches).
    ui.ctx.gamepad_mode = 1;
    ui.on_gamepad_button(platform, 1, 0, 0, 1);
    ui.on_gamepad_button(platform, 1, 0, 0, 0);
    ui.on_gamepad_axis(platform, mm_vec2{1.0f, 0.0f});
    ui.update(platform);
    EXPECT_EQ(ui.ctx.hovered, target);
    EXPECT_EQ(ui.ctx.captured, target);

    ui.release_input();
    EXPECT_EQ(ui.ctx.hovered, nullptr);
    EXPECT_EQ(ui.ctx.captured, nullptr);
    EXPECT_EQ(target->is_hovered, 0);
}

} // namespace
