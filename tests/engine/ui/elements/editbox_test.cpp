#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_gamepad_text_input.h"
#include "engine/ui/elements/mm_ui_element_editbox.h"

#include "support/scoped_env.h"
#include "support/ui_key_script.h"
#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr uint32_t submit = 7;
constexpr uint32_t ended = 9;

// An edit box 1.5 x 0.2 in the middle of the root, driven by key scripts as the application
// delivers them to the captured element.
class editbox : public test_ui_text_root
{
protected:
    void make(const std::string& text)
    {
        box = new mm_ui_element_editbox(1.5f, 0.2f, mm_string(text.c_str()), mm_color8{82, 81, 79, 255},
                                        mm_color8{192, 120, 86, 255}, mm_color8{230, 230, 230, 255}, submit);
        box->end_command = ended;
        ui.add_leaf_child(ui.ctx, box);
        step();
    }

    // The root point over the box at offset `dx` from its centre.
    float centre_x() const { return ui.width * 0.5f; }
    float centre_y() const { return ui.height * 0.5f; }
    // The root x of the left edge of the character starting at byte `index`.
    float char_x(uint32_t index) const { return centre_x() + box->get_caret_offset(index); }

    void click_at_char(uint32_t index) { click_at(char_x(index) + 0.0001f, centre_y()); }

    std::string text() const { return box->text.c_str(); }
    std::string selected() const
    {
        const uint32_t from = std::min(box->caret, box->text.length);
        return box->text.substr(from, int32_t(box->selection_length)).c_str();
    }

    mm_ui_element_editbox* box = nullptr;
    ui_key_script keys{ui, platform};
};

} // namespace

TEST_F(editbox, a_press_starts_editing_with_the_caret_at_the_point_and_enter_submits_without_ending)
{
    make("hello world");
    click_at_char(6);
    ASSERT_EQ(ui.ctx.captured, box);
    EXPECT_TRUE(box->editing);
    EXPECT_EQ(box->caret, 6u);
    EXPECT_EQ(box->selection_length, 0u);
    keys.type("big ");
    EXPECT_EQ(text(), "hello big world");
    ui.commands.clear();
    keys.key(key_enter);
    keys.key(key_kp_enter);
    EXPECT_EQ(keys.commands(), (std::vector<uint32_t>{submit, submit}));
    EXPECT_EQ(ui.ctx.captured, box);
    // A right button ends editing and pushes the end command.
    ui.on_mouse_button(platform, cursor_at(centre_x(), centre_y()), 1, 1);
    EXPECT_FALSE(box->editing);
    EXPECT_EQ(keys.commands().back(), ended);
    EXPECT_EQ(ui.ctx.text_entry_active, 0);
}

TEST_F(editbox, clicking_past_the_last_character_puts_the_caret_after_it)
{
    make("abc");
    click_at(centre_x() + box->get_caret_offset(3) + 0.05f, centre_y());
    EXPECT_EQ(box->caret, 3u);
    click_at(centre_x() - 0.7f, centre_y());
    EXPECT_EQ(box->caret, 0u);
}

TEST_F(editbox, a_full_text_takes_nothing_more_and_a_character_goes_in_whole_or_not_at_all)
{
    make(std::string(127, 'a'));
    click_at_char(0);
    keys.key(key_right, 200);
    EXPECT_EQ(box->caret, 127u);
    // Two bytes do not fit in one.
    keys.type("\xC3\xA9");
    EXPECT_EQ(text(), std::string(127, 'a'));
    keys.type("bc");
    EXPECT_EQ(text(), std::string(127, 'a') + "b");
    EXPECT_EQ(box->caret, 128u);
    // With a selection the character replaces it.
    keys.key(key_left, 3);
    keys.shift(key_right, 2);
    EXPECT_EQ(selected(), "aa");
    keys.type("\xC3\xA9");
    EXPECT_EQ(text(), std::string(125, 'a') + "\xC3\xA9" + "b");
    EXPECT_EQ(box->caret, 127u);
    // Invalid code points go nowhere.
    for (const uint32_t bad : {0u, 0xD800u, 0x110000u})
        keys.code_point(bad);
    EXPECT_EQ(box->text.length, 128u);
}

TEST_F(editbox, shift_and_the_arrows_select_whole_characters_and_stop_at_the_ends)
{
    make("a\xC3\xA9\xE2\x82\xAC");
    click_at_char(0);
    // Shift+Left at the start selects nothing.
    keys.shift(key_left);
    EXPECT_EQ(box->caret, 0u);
    EXPECT_EQ(box->selection_length, 0u);
    keys.shift(key_right, 2);
    EXPECT_EQ(selected(), "a\xC3\xA9");
    // Left without Shift collapses a selection at the start.
    keys.key(key_left);
    EXPECT_EQ(box->caret, 0u);
    EXPECT_EQ(box->selection_length, 0u);
    keys.key(key_right, 2);
    EXPECT_EQ(box->caret, 3u);
    // Past the end the selection keeps growing; Right then stops the caret at the end.
    keys.shift(key_right, 3);
    EXPECT_EQ(box->selection_length, 5u);
    EXPECT_EQ(selected(), "\xE2\x82\xAC");
    keys.key(key_right);
    EXPECT_EQ(box->caret, 6u);
    keys.key(key_backspace);
    EXPECT_EQ(text(), "a\xC3\xA9");
    // Held keys repeat the arrows and the erasing keys.
    ui.ctx.captured->on_key_repeat(ui.ctx, ui.commands, key_left);
    ui.ctx.captured->on_key_repeat(ui.ctx, ui.commands, key_delete);
    EXPECT_EQ(text(), "a");
}

// Home and End take the caret to the ends of the text; with Shift they select from where it
// stood, whichever way the selection grew.
TEST_F(editbox, home_and_end_go_to_the_ends_and_select_with_shift)
{
    make("ab\xC3\xA9" "cd");
    click_at_char(2);
    keys.key(key_end);
    EXPECT_EQ(box->caret, 6u);
    EXPECT_EQ(box->selection_length, 0u);
    keys.key(key_backspace);
    EXPECT_EQ(text(), "ab\xC3\xA9" "c");
    keys.key(key_home);
    EXPECT_EQ(box->caret, 0u);
    keys.key(key_right, 2);
    keys.shift(key_end);
    EXPECT_EQ(selected(), "\xC3\xA9" "c");
    keys.shift(key_home);
    EXPECT_EQ(selected(), "ab");
    keys.key(key_right, 2);
    keys.shift(key_left);
    keys.shift(key_end);
    EXPECT_EQ(selected(), "c");
    keys.key(key_delete);
    EXPECT_EQ(text(), "ab\xC3\xA9");
}

TEST_F(editbox, backspace_and_delete_erase_whole_characters_and_keep_the_text_utf8)
{
    const std::string sample = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    make(sample);
    click_at_char(0);
    keys.key(key_right, 10);
    std::vector<uint32_t> lengths;
    for (int i = 0; i < 6; ++i)
    {
        keys.key(key_backspace);
        EXPECT_TRUE(box->text.is_valid_utf8()) << text();
        lengths.push_back(box->text.length);
    }
    EXPECT_EQ(lengths, (std::vector<uint32_t>{10, 6, 3, 1, 0, 0}));
    EXPECT_EQ(box->caret, 0u);

    box->set_text(ui.ctx, mm_string(sample.c_str()));
    click_at_char(0);
    keys.key(key_right);
    keys.key(key_delete, 2);
    EXPECT_EQ(text(), "a\xF0\x9F\x98\x80z");
    keys.key(key_left);
    keys.key(key_backspace);
    EXPECT_EQ(text(), "a\xF0\x9F\x98\x80z");
}

TEST_F(editbox, two_presses_on_one_character_within_30_steps_select_everything)
{
    make("double");
    struct timing
    {
        int steps;
        bool selects_all;
    };
    for (const timing t : {timing{30, true}, timing{31, false}})
    {
        SCOPED_TRACE(t.steps);
        // Far from the first press, so the first of the pair is a press of its own.
        click_at_char(5);
        for (int i = 0; i < 40; ++i)
            step();
        click_at_char(2);
        for (int i = 0; i < t.steps; ++i)
            step();
        click_at_char(2);
        EXPECT_EQ(box->selection_length, t.selects_all ? 6u : 0u);
        EXPECT_EQ(box->caret, t.selects_all ? 0u : 2u);
    }
}

TEST_F(editbox, a_drag_selects_between_the_press_and_the_pointer_both_ways)
{
    make("abcdefgh");
    const mm_platform_cursor at = cursor_at(char_x(5) + 0.0001f, centre_y());
    ui.on_cursor_move(platform, at, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, at, 0, 1);
    ASSERT_EQ(box->caret, 5u);
    // The root's motion is in window units: a 16:9 window's x unit is 16/9 root units.
    auto drag_to = [&](uint32_t index) {
        const float root_dx = char_x(index) + 0.0001f - (centre_x() + box->drag_x - box->width * 0.5f);
        ui.on_cursor_move(platform, at, root_dx / platform.aspect, 0.0f, 0);
    };
    drag_to(2);
    EXPECT_EQ(selected(), "cde");
    EXPECT_TRUE(box->selection_leftwards);
    drag_to(1);
    EXPECT_EQ(selected(), "bcde");
    // Coming back towards the press shrinks the selection.
    drag_to(4);
    EXPECT_EQ(selected(), "e");
    drag_to(7);
    EXPECT_EQ(selected(), "fg");
    EXPECT_FALSE(box->selection_leftwards);
    ui.on_mouse_button(platform, at, 0, 0);
    // After the release the pointer selects nothing more.
    drag_to(0);
    EXPECT_EQ(selected(), "fg");
}

TEST_F(editbox, a_long_text_shows_its_end_and_set_text_cuts_at_a_character)
{
    make("");
    box->max_length = 9;
    box->set_text(ui.ctx, mm_string("abcdefg\xC3\xA9z"));
    EXPECT_EQ(text(), "abcdefg\xC3\xA9");
    EXPECT_EQ(box->caret, 9u);

    // A narrow box: the text has no blank to wrap at.
    box->max_length = 128;
    box->width = 0.3f;
    const std::string wide(120, 'W');
    box->set_text(ui.ctx, mm_string(wide.c_str()));
    ASSERT_GT(box->layout.measured_width, 0.95f * box->width);
    step();
    EXPECT_LE(box->layout.measured_width, 0.95f * box->width);
    EXPECT_GT(box->layout.measured_width, 0.8f * box->width);
    EXPECT_EQ(text(), wide);
}

TEST_F(editbox, the_gamepad_keyboard_sets_the_text_and_select_or_back_ends_editing)
{
    test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "");
    ASSERT_TRUE(steam_api_init());
    make("old");
    // A dismissal while not editing changes nothing.
    steam_post_gamepad_text_input_dismissed(true, "early");
    steam_api_run_callbacks();
    EXPECT_EQ(text(), "old");

    for (const uint32_t action_bit : {0u, 1u})
    {
        SCOPED_TRACE(action_bit);
        // The gamepad's select presses the hovered box.
        ui.ctx.hovered = box;
        ui.on_gamepad_button(platform, 1u, 0, 0, 1);
        ui.on_gamepad_button(platform, 1u, 0, 0, 0);
        ASSERT_EQ(ui.ctx.captured, box);
        EXPECT_TRUE(box->editing);
        steam_post_gamepad_text_input_dismissed(false, "cancelled");
        steam_post_gamepad_text_input_dismissed(true, (std::string(127, 'k') + "\xC3\xA9!").c_str());
        steam_api_run_callbacks();
        EXPECT_EQ(text(), std::string(127, 'k'));
        EXPECT_EQ(box->caret, 127u);
        EXPECT_TRUE(box->rebuild_pending);
        step();
        EXPECT_FALSE(box->rebuild_pending);
        EXPECT_TRUE(box->editing);

        ui.commands.clear();
        ui.on_gamepad_button(platform, 1u << action_bit, 0, 1, 1);
        EXPECT_EQ(keys.commands(), (std::vector<uint32_t>{submit, ended}));
        EXPECT_EQ(ui.ctx.captured, nullptr);
        EXPECT_FALSE(box->editing);
        EXPECT_FALSE(box->is_pressed);
    }
    steam_shutdown();
}

TEST_F(editbox, a_disabled_box_ignores_everything)
{
    make("still");
    box->enabled = 0;
    click_at_char(2);
    ASSERT_EQ(ui.ctx.captured, box);
    EXPECT_FALSE(box->editing);
    EXPECT_FALSE(ui.ctx.captured->on_char(ui.ctx, ui.commands, 'x'));
    EXPECT_FALSE(ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, key_backspace, 1));
    EXPECT_FALSE(ui.ctx.captured->on_key_repeat(ui.ctx, ui.commands, key_backspace));
    EXPECT_FALSE(box->is_navigation_box());
    EXPECT_EQ(text(), "still");
}
