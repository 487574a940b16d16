/*
 * Drives a dropdown inside a full UI root with simulated pointer, keyboard and pad input, and
 * checks its selection, its layout and whom it notifies in what order. The dropdown hangs below an
 * owner element that writes callbacks, clicks and wheel turns as strings into one list, so their
 * order can be compared; the command queue is checked beside it. make builds and attaches the
 * dropdown and runs one step. open clicks the box and then clears the records, so later counts
 * cover only what follows the opening.
 */
#include "support/widget_root_fixture.h"
#include "tests/engine/ui/widgets/noting_handler.h"

#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "support/ui_key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using dropdown = c_ui_element_dropdown_list<unsigned int>;

// Notes, in one list, what the owner of a dropdown sees: its change callback (with the
// shown label and whether the list is still open), its handler's clicks and wheel turns.
class owner_log : public noting_handler
{
public:
    std::vector<std::string> events;
    // The handlers and the callback read this without a null check, so it must be set before any
    // event reaches the owner.
    dropdown* watched = nullptr;
    // The root's queue, not a copy: its size at the moment of a click tells whether the command
    // was queued before or after the handler ran.
    mm_ui_command_queue* commands = nullptr;

    // Static because the dropdown calls a plain function with its user_data; the cast holds only
    // if user_data is the owner_log itself.
    static void on_change(mm_ui_context&, void* self)
    {
        auto* log = static_cast<owner_log*>(self);
        log->events.push_back("callback " + std::string(log->watched->label->text.c_str()) +
                              (log->watched->is_open() ? " open" : " closed"));
    }
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override
    {
        // The base class runs first and notes the sender, which the tests read from notes; the
        // string then records the state at this very moment.
        noting_handler::on_child_click(ctx, sender, arg);
        events.push_back(std::string("click ") + (watched->is_open() ? "open" : "closed") + " commands " +
                         std::to_string(commands->size()));
    }
    void on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t wheel) override
    {
        noting_handler::on_child_scroll(ctx, sender, wheel);
        events.push_back("scroll");
    }
};

// Button 1 of pad 0 is Back.
class back_is_pad_button_1 : public mm_ui_services
{
public:
    mm_string get_text(uint32_t) const override { return {}; }
    bool get_action_binding_text(const mm_string&, mm_string&) const override { return false; }
    bool is_action_pad_button(const mm_string& name, int32_t pad, uint32_t button) const override
    {
        return name.equals_c_string("action_ui_back") && pad == 0 && button == 1;
    }
};

// Places an owner_log between the screen and the dropdown under test, so the dropdown's clicks and
// wheel turns have a handler that records them.
class dropdown_list : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        owner = screen->add_child(ui.ctx, new owner_log);
        owner->commands = &ui.commands;
    }

    // A dropdown 0.8 x 0.075 whose top-left corner is `top` units below the screen's top,
    // with the options given, command code 7 and the owner's callback.
    dropdown* make(const std::vector<const char*>& options, float top = 0.2f)
    {
        auto* d = owner->add_child(ui.ctx, new dropdown(0.2f, -top, 0.8f, 0.075f, 0, 7, 0.42f));
        // Values start at 100 so that a value cannot be mistaken for an index: option 2 has value
        // 102.
        for (uint32_t i = 0; i < options.size(); ++i)
            d->add_option(ui.ctx, 100 + i, mm_string(options[i]));
        // Set once the options are in, so filling the dropdown cannot reach the log.
        d->change_callback = &owner_log::on_change;
        d->user_data = owner;
        owner->watched = d;
        step();
        return d;
    }

    // Clicks the middle of the element: for the 0.8 x 0.075 box that is 0.4 and 0.0375 from its
    // corner.
    void click(const mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
    }
    // Opens the list with a click on the box, then forgets what that told the owner.
    void open(dropdown& d)
    {
        click(*d.button);
        // A failed ASSERT leaves only this helper, not the calling test, and the records then stay
        // uncleared.
        ASSERT_TRUE(d.is_open());
        forget();
    }
    void forget()
    {
        owner->events.clear();
        owner->notes.clear();
        ui.commands.clear();
    }
    // The container stores general elements; the cast relies on its items being the dropdown's
    // rows, and i must be below option_count().
    dropdown::list_item& row(dropdown& d, uint32_t i)
    {
        return *static_cast<dropdown::list_item*>(d.list_box_element->scroll_container->items.get(i));
    }
    std::vector<bool> highlights(dropdown& d)
    {
        std::vector<bool> out;
        for (uint32_t i = 0; i < d.option_count(); ++i)
            out.push_back(row(d, i).highlighted);
        return out;
    }

    ui_key_script keys{ui, platform};
    owner_log* owner = nullptr;
};

} // namespace

TEST_F(dropdown_list, the_box_shows_item_01_until_the_first_option_and_then_keeps_the_first)
{
    dropdown* d = make({});
    // With no options the label is a fixed text and the value 0. The first option added replaces
    // both; the second changes neither.
    EXPECT_STREQ(d->label->text.c_str(), "item_01");
    EXPECT_EQ(d->get_value(), 0u);
    d->add_option(ui.ctx, 5, mm_string("Five"));
    d->add_option(ui.ctx, 6, mm_string("Six"));
    EXPECT_STREQ(d->label->text.c_str(), "Five");
    EXPECT_EQ(d->selected_index, 0u);
    EXPECT_EQ(d->get_value(), 5u);
    // Rows stack 0.075 apart and the list is as high as its rows.
    EXPECT_FLOAT_EQ(row(*d, 1).y, -0.075f);
    EXPECT_FLOAT_EQ(d->list_box_element->height, 0.15f);
    EXPECT_FLOAT_EQ(row(*d, 0).width, 0.78f);
}

TEST_F(dropdown_list, typed_letters_and_arrow_keys_select_and_notify_at_once)
{
    // One input and the state expected after it. In the first run "b" picks beta (1), "br" picks
    // Bravo (2), and "brx" matches nothing, so index 2 stays and the typed text is dropped.
    struct input
    {
        const char* keys; // letters typed, or "down" / "up"
        uint32_t index;
        const char* typed;
    };
    // From a fresh opening with "Alpha" selected.
    const std::vector<std::vector<input>> runs = {
        {{"b", 1, "b"}, {"r", 2, "br"}, {"x", 2, ""}},
        {{"B", 1, "b"}, {"R", 2, "br"}},
        {{"up", 2, ""}, {"down", 0, ""}, {"down", 1, ""}},
        // U+0162's low byte is 'b': the whole character matches nothing here.
        {{"\xc5\xa2", 0, ""}, {"a", 0, "a"}},
    };
    dropdown* d = make({"Alpha", "beta", "Bravo"});
    for (const auto& run : runs)
    {
        // Selects Alpha again without notifying, so that each run starts from the same state.
        d->select_index(ui.ctx, 0);
        open(*d);
        for (const input& in : run)
        {
            SCOPED_TRACE(in.keys);
            forget();
            const std::string k = in.keys;
            if (k == "down" || k == "up")
                EXPECT_TRUE(keys.key(k == "down" ? key_down : key_up));
            else
                keys.type(k);
            EXPECT_EQ(d->selected_index, in.index);
            EXPECT_STREQ(d->typed_text.c_str(), in.typed);
            // A letter that matched leaves typed text behind and a failed one leaves none, while
            // arrow keys never leave any but do notify. The final "a" picks the row already
            // selected and still counts as a match.
            const bool matched = in.typed[0] != '\0' || k == "down" || k == "up";
            EXPECT_EQ(owner->events.size(), matched ? 1u : 0u);
            EXPECT_EQ(ui.commands.size(), matched ? 1u : 0u);
            if (matched)
            {
                // By the time the callback runs the label is already the new one, and the list is
                // still open.
                EXPECT_EQ(owner->events[0], "callback " + std::string(d->labels.get(in.index).c_str()) + " open");
                EXPECT_EQ(ui.commands.get(0), 7u);
            }
            // The keyboard's row alone is framed; a failed match frames none.
            std::vector<bool> expected(3, false);
            if (matched)
                expected[in.index] = true;
            EXPECT_EQ(highlights(*d), expected);
            EXPECT_TRUE(d->is_open());
        }
        // The box click toggles the list, so it has to close here or the next open would close it
        // instead.
        click(*d->button);
    }
}

TEST_F(dropdown_list, with_one_option_up_and_down_still_notify_every_time)
{
    dropdown* d = make({"Only"});
    open(*d);
    EXPECT_TRUE(keys.key(key_down));
    EXPECT_TRUE(keys.key(key_up));
    // With one option each move wraps from row 0 to row 0. Down, Up and this repeat give three
    // notifications although the index never changes.
    EXPECT_TRUE(d->on_key_repeat(ui.ctx, ui.commands, key_down));
    EXPECT_EQ(d->selected_index, 0u);
    EXPECT_EQ(owner->events.size(), 3u);
    EXPECT_EQ(ui.commands.size(), 3u);
    // Control+Down and other keys are taken and do nothing.
    forget();
    // The key is held in the platform's input state, which the dropdown consults, and released
    // again so that F1 arrives without Control.
    platform.input.on_key(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    EXPECT_TRUE(keys.key(key_down));
    platform.input.on_key(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    EXPECT_TRUE(keys.key(key_f1));
    EXPECT_FALSE(d->on_key_repeat(ui.ctx, ui.commands, key_f1));
    EXPECT_TRUE(owner->events.empty());
    EXPECT_TRUE(ui.commands.empty());
}

TEST_F(dropdown_list, a_row_pick_tells_the_owner_label_callback_close_handler_then_command)
{
    dropdown* d = make({"Alpha", "beta", "Bravo"});
    // The second pass picks the row that is already selected, and must notify just as the first
    // did.
    for (uint32_t pick : {2u, 2u})
    {
        open(*d);
        click(*row(*d, pick).button);
        EXPECT_EQ(d->selected_index, pick);
        EXPECT_EQ(d->get_value(), 100 + pick);
        EXPECT_FALSE(d->is_open());
        EXPECT_FALSE(d->click_catcher->visible);
        ASSERT_EQ(owner->events.size(), 2u);
        // Fixes the order: label, callback with the list open, close, handler with the queue still
        // empty, and the command last.
        EXPECT_EQ(owner->events[0], "callback Bravo open");
        EXPECT_EQ(owner->events[1], "click closed commands 0");
        EXPECT_EQ(owner->notes.back().sender, d);
        ASSERT_EQ(ui.commands.size(), 1u);
        EXPECT_EQ(ui.commands.get(0), 7u);
    }
}

TEST_F(dropdown_list, a_click_outside_only_closes_and_the_handler_still_hears_it)
{
    dropdown* d = make({"Alpha", "beta", "Bravo"});
    d->select_index(ui.ctx, 1);
    open(*d);
    step();
    EXPECT_EQ(ui.ctx.modal, d);
    // Far to the right of the box, which spans 0.2 to 1.0, so the click lands on the catcher and
    // not on a row.
    click_at(3.0f, 0.2f);
    EXPECT_FALSE(d->is_open());
    EXPECT_EQ(d->selected_index, 1u);
    EXPECT_STREQ(d->label->text.c_str(), "beta");
    ASSERT_EQ(owner->events.size(), 1u);
    EXPECT_EQ(owner->events[0], "click closed commands 0");
    EXPECT_EQ(owner->notes.back().sender, d);
    EXPECT_EQ(ui.ctx.modal, nullptr);
    // A further step must not make the closed dropdown modal again.
    step();
    EXPECT_EQ(ui.ctx.modal, nullptr);
    // Closed, keys pass by.
    EXPECT_FALSE(d->on_key(platform, ui.ctx, ui.commands, key_down, 1));
    EXPECT_FALSE(d->on_char(ui.ctx, ui.commands, 'a'));
    EXPECT_EQ(d->hit_test_overlay(0.1f, 0.01f), nullptr);
}

TEST_F(dropdown_list, the_box_click_reaches_the_handler_before_the_list_toggles)
{
    dropdown* d = make({"Alpha"});
    // Uses click and not open, because open would erase the very event that is checked here.
    click(*d->button);
    ASSERT_EQ(owner->events.size(), 1u);
    // "closed" shows that the handler ran before the list opened.
    EXPECT_EQ(owner->events[0], "click closed commands 0");
    EXPECT_TRUE(d->is_open());
    EXPECT_EQ(ui.ctx.modal, d);
    EXPECT_EQ(ui.ctx.hover_request, d->button);
    EXPECT_TRUE(d->click_catcher->visible);
    // Enter closes without any change.
    forget();
    EXPECT_TRUE(keys.key(key_enter));
    EXPECT_FALSE(d->is_open());
    EXPECT_FALSE(d->click_catcher->visible);
    EXPECT_TRUE(owner->events.empty());
    EXPECT_TRUE(ui.commands.empty());
}

TEST_F(dropdown_list, typed_text_and_highlight_are_forgotten_on_the_61st_idle_step)
{
    dropdown* d = make({"Alpha", "beta", "Bravo"});
    open(*d);
    keys.type("b");
    // Sixty steps without input keep the typed text; the next one drops it.
    for (int i = 0; i < 60; ++i)
        step();
    EXPECT_STREQ(d->typed_text.c_str(), "b");
    EXPECT_TRUE(row(*d, 1).highlighted);
    EXPECT_TRUE(row(*d, 1).marker->visible);
    step();
    EXPECT_STREQ(d->typed_text.c_str(), "");
    // Capacity 0 means the storage was released as well, not just the length set to zero.
    EXPECT_EQ(d->typed_text.capacity, 0u);
    EXPECT_FALSE(row(*d, 1).highlighted);
    // The highlight flag clears at once, but the marker follows it only in the next step.
    step();
    EXPECT_FALSE(row(*d, 1).marker->visible);
    // A failed match ends the typing at once; the next letter starts afresh.
    keys.type("bx");
    EXPECT_STREQ(d->typed_text.c_str(), "");
    // Had "b" survived the failed "bx", this would read "ba" and match nothing; a fresh start
    // finds Alpha.
    keys.type("a");
    EXPECT_EQ(d->selected_index, 0u);
}

TEST_F(dropdown_list, set_value_and_select_index_notify_nobody)
{
    dropdown* d = make({"Alpha", "beta", "Bravo", "beta again"});
    open(*d);
    d->set_value(ui.ctx, 103);
    EXPECT_EQ(d->selected_index, 3u);
    EXPECT_STREQ(d->label->text.c_str(), "beta again");
    // Neither an unknown value nor index 4, one past the last of four options, changes the
    // selection.
    d->set_value(ui.ctx, 55);
    d->select_index(ui.ctx, 4);
    EXPECT_EQ(d->selected_index, 3u);
    d->select_index(ui.ctx, 1);
    EXPECT_STREQ(d->label->text.c_str(), "beta");
    EXPECT_TRUE(owner->events.empty());
    EXPECT_TRUE(ui.commands.empty());
    EXPECT_EQ(highlights(*d), std::vector<bool>(4, false));
}

TEST_F(dropdown_list, an_empty_dropdown_takes_every_key_without_a_change)
{
    dropdown* d = make({});
    open(*d);
    for (e_key_code k : {key_down, key_up, key_a, key_enter})
        EXPECT_TRUE(keys.key(k));
    // The Enter that ended the loop closed the list, so it is opened again.
    open(*d);
    EXPECT_TRUE(d->on_key_repeat(ui.ctx, ui.commands, key_down));
    EXPECT_TRUE(d->on_key_repeat(ui.ctx, ui.commands, key_up));
    keys.type("b");
    EXPECT_TRUE(keys.control('c'));
    EXPECT_TRUE(d->is_open());
    EXPECT_EQ(d->selected_index, 0u);
    EXPECT_STREQ(d->typed_text.c_str(), "");
    EXPECT_STREQ(d->label->text.c_str(), "item_01");
    EXPECT_EQ(d->get_value(), 0u);
    EXPECT_TRUE(owner->events.empty());
    EXPECT_TRUE(ui.commands.empty());
}

TEST_F(dropdown_list, the_pad_back_button_closes_only_while_modal)
{
    back_is_pad_button_1 services;
    // The registration is global and points at a local object, so it is taken back before the test
    // returns.
    ui_services_register(&services);
    dropdown* d = make({"Alpha", "beta"});
    open(*d);
    // Clears the modal element by hand while the list is open, so Back is refused; the following
    // step makes the dropdown modal again.
    ui.ctx.modal = nullptr;
    EXPECT_FALSE(d->on_gamepad_button(ui.ctx, ui.commands, 0, 1, 1));
    step();
    ASSERT_EQ(ui.ctx.modal, d);
    // First a button that is not Back, then the release of Back: neither closes the list.
    EXPECT_FALSE(d->on_gamepad_button(ui.ctx, ui.commands, 0, 2, 1));
    EXPECT_FALSE(d->on_gamepad_button(ui.ctx, ui.commands, 0, 1, 0));
    EXPECT_TRUE(d->is_open());
    EXPECT_TRUE(d->on_gamepad_button(ui.ctx, ui.commands, 0, 1, 1));
    EXPECT_FALSE(d->is_open());
    EXPECT_EQ(ui.ctx.modal, nullptr);
    EXPECT_TRUE(owner->events.empty());
    ui_services_register(nullptr);
}

TEST_F(dropdown_list, the_wheel_goes_to_the_handler_only_while_closed)
{
    // Eight rows need 0.6 and the list is limited to 0.42, so there is something to scroll.
    dropdown* d = make({"a", "b", "c", "d", "e", "f", "g", "h"});
    const mm_vec2 box = corner(*d->button);
    ui.on_cursor_move(platform, cursor_at(box.x + 0.1f, box.y + 0.03f), 0, 0, -1);
    ASSERT_EQ(owner->events.size(), 1u);
    EXPECT_EQ(owner->events[0], "scroll");
    open(*d);
    // Over the list (which scrolls itself), over the box, and over the catcher.
    const mm_vec2 list = corner(*d->list_box_element);
    for (const mm_vec2 at : {mm_vec2{list.x + 0.2f, list.y + 0.2f}, mm_vec2{box.x + 0.1f, box.y + 0.03f},
                             mm_vec2{3.0f, 0.2f}})
    {
        ui.on_cursor_move(platform, cursor_at(at.x, at.y), 0, 0, -1);
        ui.on_cursor_move(platform, cursor_at(at.x, at.y), 0, 0, 1);
    }
    EXPECT_TRUE(owner->events.empty());
    EXPECT_TRUE(d->is_open());
}

TEST_F(dropdown_list, the_list_opens_upward_when_the_box_is_too_near_the_bottom)
{
    // The screen is 2 high: a top 2 - 0.075 - b below the screen's top leaves the box's lower
    // edge b above the bottom; the list is 0.42 high.
    const struct
    {
        // The box and the full list need 0.075 + 0.42 = 0.495 below the box's top edge level, so
        // 0.49 opens upward and 0.50 downward. Upward, the list's top sits 0.42 above the box's
        // top; downward, it sits 0.075 below, at the box's lower edge.
        float b;
        float list_y;
    } cases[] = {{0.49f, 0.42f}, {0.50f, -0.075f}, {1.2f, -0.075f}, {0.0f, 0.42f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.b);
        dropdown* d = make({"1", "2", "3", "4", "5", "6", "7"}, 2.0f - 0.075f - c.b);
        // Seven rows would take 0.525, but the height stops at the limit of 0.42.
        EXPECT_FLOAT_EQ(d->list_box_element->height, 0.42f);
        EXPECT_FLOAT_EQ(d->list_box_element->y, c.list_y);
        owner->remove_child(ui.ctx, d);
    }
}

TEST_F(dropdown_list, up_and_down_keep_the_selected_row_centred_where_the_list_allows)
{
    std::vector<const char*> options(20, "row");
    dropdown* d = make(options);
    c_ui_element_scroll_container* rows = d->list_box_element->scroll_container;
    open(*d);
    // Row 1's middle lies 0.1125 down, above the list's middle, so centring it would need a
    // negative scroll and the target stays 0.
    keys.key(key_down);
    EXPECT_EQ(rows->target_scroll, 0.0f);
    keys.key(key_down, 8);
    // Row 9's middle (0.7125 down) to the list's middle (0.21 down).
    EXPECT_NEAR(rows->target_scroll, 9 * 0.075f + 0.0375f - 0.21f, 1e-5f);
    // Nine presses lead from row 9 to row 0 and the tenth wraps to row 19, where the target stops
    // at the end of the content instead of centring the row.
    keys.key(key_up, 10);
    EXPECT_EQ(d->selected_index, 19u);
    EXPECT_FLOAT_EQ(rows->target_scroll, rows->content_height - 0.42f);
    // The list glides there.
    step();
    EXPECT_GT(rows->scroll, 0.0f);
    EXPECT_LT(rows->scroll, rows->target_scroll);
}

TEST_F(dropdown_list, a_wrapped_label_makes_a_taller_row_but_the_list_counts_one_row_each)
{
    dropdown* d = make({"A label long enough to wrap onto a second line in a box this narrow", "short"});
    EXPECT_GT(row(*d, 0).height, 0.075f);
    EXPECT_FLOAT_EQ(row(*d, 0).button->height, row(*d, 0).height);
    EXPECT_FLOAT_EQ(row(*d, 0).marker->radius, row(*d, 0).height * 0.5f);
    EXPECT_FLOAT_EQ(row(*d, 1).y, -row(*d, 0).height);
    // The height is two rows times 0.075 whatever their real height, so the taller first row
    // leaves content to scroll.
    EXPECT_FLOAT_EQ(d->list_box_element->height, 0.15f);
    EXPECT_GT(d->list_box_element->scroll_container->max_scroll(), 0.0f);
}

TEST_F(dropdown_list, the_box_parts_take_the_colours_of_the_button_state)
{
    dropdown* d = make({"Alpha"});
    auto rgba = [](mm_color8 c) { return math_color8_to_u32(c); };
    EXPECT_EQ(rgba(d->accent_bar->color), 0xffb49140u);
    const mm_vec2 box = corner(*d->button);
    ui.on_cursor_move(platform, cursor_at(box.x + 0.1f, box.y + 0.03f), 0, 0, 0);
    // The parts take their colours during a step, so each change of the button's state needs one
    // before the colours are read.
    step();
    EXPECT_EQ(rgba(d->arrow->color), 0xff5678c0u);
    EXPECT_EQ(rgba(d->outline->color), 0xff5678c0u);
    d->button->set_enabled(ui.ctx, false);
    step();
    EXPECT_EQ(rgba(d->label->color), 0x7fe6e6e6u);
    // Disabling keeps the bar's other three bytes and halves the top one, from 0xff to 0x7f.
    EXPECT_EQ(rgba(d->accent_bar->color), 0x7fb49140u);
}

TEST_F(dropdown_list, while_open_the_pad_moves_among_the_box_and_the_rows_and_select_picks)
{
    dropdown* d = make({"Alpha", "beta", "Bravo"});
    open(*d);
    step();
    ui.ctx.gamepad_mode = 1;
    mm_ui_navigation_box_list boxes;
    ui.collect_navigation_boxes(platform, boxes);
    std::vector<mm_ui_element*> targets;
    for (const mm_ui_navigation_box* box : boxes)
        targets.push_back(box->element);
    // The box comes first and the rows follow in option order; nothing else may be a target while
    // the list is open.
    std::vector<mm_ui_element*> expected{d->button};
    for (uint32_t i = 0; i < 3; ++i)
        expected.push_back(row(*d, i).button);
    EXPECT_EQ(targets, expected);

    // The select button on the hovered row picks it.
    ui.ctx.hovered = row(*d, 1).button;
    // The hover is set by hand in both the context and the button, since no pointer moved here;
    // the press and the release after it then act on this row.
    row(*d, 1).button->is_hovered = 1;
    ui.on_gamepad_button(platform, 1u << 0, 0, 0, 1);
    ui.on_gamepad_button(platform, 1u << 0, 0, 0, 0);
    EXPECT_EQ(d->selected_index, 1u);
    EXPECT_FALSE(d->is_open());
    ASSERT_FALSE(owner->events.empty());
    EXPECT_EQ(owner->events[0], "callback beta open");
}
