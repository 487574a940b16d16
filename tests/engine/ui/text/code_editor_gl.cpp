/*
 * Drives the multi-line code editor with keys, typed characters and the clipboard, then reads back
 * its text, caret and selection, and in the last tests the pixels it draws. The fixtures build on
 * each other: one holds a bare editor, the next puts the editor into a scrolling box, and a
 * separate one also loads the font's page for drawing. An editor has to be captured before
 * scripted keys reach it. Time moves only in step(), so scrolling is checked after a fixed number
 * of steps.
 */
#include "engine/platform/mm_clipboard.h"
#include "engine/ui/text/c_ui_element_editbox_adv.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"

#include "support/gl/ui_drawing_fixture.h"
#include "support/ui_key_script.h"
#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A real UI root in a 200-pixel window with the build's fixed-width font, the system
// clipboard of the test's window, and keys for the captured element.
class code_editor : public ui_drawing_fixture
{
protected:
    // The window's edge in pixels.
    code_editor() : ui_drawing_fixture(200) {}

    void SetUp() override
    {
        ui_drawing_fixture::SetUp();
        // The root reads the clock that step() advances, so the time between updates does not
        // depend on the machine.
        ui.clock_ms = test_ui_clock;
        ui.ctx.fixed_font.reset(new mm_font);
        ui.ctx.fixed_font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width.xml"));
        // A fatal failure in SetUp keeps the test body from running, so no test lays out text with
        // an empty font.
        ASSERT_FALSE(ui.ctx.fixed_font.get()->glyphs.empty()) << "the build's fixed-width font is missing";
    }

    // A code-mode editor 0.5 wide, captured.
    c_ui_element_editbox_adv_text* make_editor(const std::string& text, bool read_only = false)
    {
        // The last two flags are code mode and read-only. A further call adds another editor and
        // points both `editor` and the capture at it, so its caret starts afresh.
        editor = add(new c_ui_element_editbox_adv_text(-0.25f, 0.0f, 0.5f, 0.5f, 4, true, read_only));
        editor->set_text(ui.ctx, mm_string(text.c_str()));
        capture(editor);
        return editor;
    }

    // Sets the captured element and also calls its on_capture, as assigning the pointer alone
    // would not notify the element.
    void capture(mm_ui_element* element)
    {
        ui.ctx.captured = element;
        element->on_capture(ui.ctx);
    }

    std::string text() const { return editor->text.c_str(); }

    static std::string clipboard()
    {
        mm_string text;
        return clipboard_get_text(text) ? text.c_str() : "<unreadable>";
    }

    // One frame of 17 ms. The clock moves first, so the update sees the new time.
    void step()
    {
        g_test_ui_now_ms += 17;
        ui.update(platform);
    }

    c_ui_element_editbox_adv_text* editor = nullptr;
    ui_key_script keys{ui, platform};
};

TEST_F(code_editor, the_fixed_width_font_holds_every_character_that_can_be_typed)
{
    for (uint32_t c = 0; c < 128; ++c)
    {
        // Ties the input filter to the font: an ASCII character added to allows_char needs a glyph
        // as well. Newline and tab are exempt, as they only move the text position.
        if (c != '\n' && c != '\t' && c_ui_element_editbox_adv_text::allows_char(c))
        {
            EXPECT_NE(ui.ctx.fixed_font.get()->find_glyph(c), nullptr) << "character " << c;
        }
    }
}

TEST_F(code_editor, enter_repeats_the_leading_tabs_before_the_caret)
{
    make_editor("\t\tx");
    keys.key(key_end);
    keys.key(key_enter);
    EXPECT_EQ(text(), "\t\tx\n\t\t");
    // The three characters before the caret plus the newline and two tabs give 6.
    EXPECT_EQ(editor->caret, 6u);

    make_editor("\t\tx");
    keys.key(key_right);
    keys.key(key_enter);
    // Only one tab lies before the caret, so only one is repeated. The other moves down with the
    // x, which leaves two tabs on the new line.
    EXPECT_EQ(text(), "\t\n\t\tx");
    EXPECT_EQ(editor->caret, 3u);

    make_editor("x");
    keys.key(key_end);
    keys.key(key_enter);
    EXPECT_EQ(text(), "x\n");
}

TEST_F(code_editor, home_and_end_stay_in_the_display_line)
{
    make_editor(std::string(300, 'a') + "\nb");
    // At least two display lines for the wrapped a's and one for the b.
    ASSERT_GE(editor->lines.size(), 3u);
    ASSERT_TRUE(editor->lines[1].wrapped);
    const mm_rich_text_line second = editor->lines[1];
    editor->move_caret(editor->glyphs[second.first + 2].char_index, true);
    EXPECT_EQ(editor->get_caret_line(), 1u);
    keys.key(key_home);
    EXPECT_EQ(editor->caret, editor->glyphs[second.first].char_index);
    keys.key(key_end);
    // Before the last character of the part, as on every line but the last.
    EXPECT_EQ(editor->caret, editor->glyphs[second.first + second.count - 1].char_index);
    // The last line ends after its last character; it is text line 2.
    keys.key(key_down, 40);
    keys.key(key_end);
    // 300 a's, the newline and the b.
    EXPECT_EQ(editor->caret, 302u);
    EXPECT_EQ(editor->get_caret_line(), 2u);
}

TEST_F(code_editor, control_home_and_end_go_to_the_whole_texts_start_and_end)
{
    make_editor("first\nsecond\nthird");
    keys.key(key_down);
    keys.key(key_right, 2);
    EXPECT_TRUE(keys.control(key_home));
    EXPECT_EQ(editor->caret, 0u);
    EXPECT_EQ(editor->get_caret_line(), 1u);
    EXPECT_TRUE(keys.control(key_end));
    // 5 + 1 + 6 + 1 + 5 characters.
    EXPECT_EQ(editor->caret, 18u);
    EXPECT_EQ(editor->get_caret_line(), 3u);
    // With Shift, everything from the caret back to the start is selected.
    editor->on_key(platform, ui.ctx, ui.commands, key_left_shift, 1);
    keys.control(key_home);
    editor->on_key(platform, ui.ctx, ui.commands, key_left_shift, 0);
    EXPECT_TRUE(editor->selecting);
    keys.control('c');
    EXPECT_EQ(clipboard(), "first\nsecond\nthird");
}

TEST_F(code_editor, typing_and_pasting_respect_the_length_limit_and_the_character_set)
{
    make_editor("abcde");
    editor->max_length = 5;
    keys.control('a');
    keys.type("z");
    // At the limit, input is refused before the selection is removed; otherwise the selected text
    // would be lost.
    EXPECT_EQ(text(), "abcde");

    clipboard_set_text(mm_string("12345"));
    keys.control('v');
    EXPECT_EQ(text(), "abcde");

    editor->max_length = 4096;
    keys.key(key_end);
    clipboard_set_text(mm_string("-\xC3\xA9`\x01 q\r"));
    keys.control('v');
    // Unwanted characters are dropped one by one and the rest of the paste is kept: the accented
    // letter, the backtick, the control code and the carriage return go, while "- q" stays.
    EXPECT_EQ(text(), "abcde- q");

    editor->max_length = 10;
    clipboard_set_text(mm_string("0123456789"));
    keys.control('v');
    // The text has 8 characters, so only the first 2 of the 10 pasted ones fit.
    EXPECT_EQ(text(), "abcde- q01");
}

TEST_F(code_editor, copy_cut_and_select_all)
{
    make_editor("one two");
    keys.key(key_end);
    // Three steps left from the end put the anchor after "two" and the caret before it. Copy and
    // cut therefore have to accept a caret that lies before the anchor.
    keys.shift(key_left, 3);
    EXPECT_TRUE(editor->selecting);
    keys.control('c');
    EXPECT_EQ(clipboard(), "two");
    keys.control('x');
    EXPECT_EQ(text(), "one ");
    keys.control('a');
    keys.key(key_backspace);
    EXPECT_EQ(text(), "");
}

TEST_F(code_editor, a_read_only_editor_copies_and_ignores_everything_else)
{
    make_editor("hello", true);
    // The selection is set through the fields because the editor ignores the keys that would make
    // it. It covers characters 1 to 3, without the one at the caret.
    editor->anchor = 1;
    editor->caret = 4;
    editor->selecting = true;
    // A known value, so that the copy is seen to replace it.
    clipboard_set_text(mm_string("x"));
    keys.control('c');
    EXPECT_EQ(clipboard(), "ell");
    // False means that the editor did not use the input.
    EXPECT_FALSE(keys.code_point('z'));
    keys.control('v');
    keys.control('x');
    keys.control('a');
    EXPECT_FALSE(keys.key(key_left));
    EXPECT_FALSE(keys.key(key_backspace));
    EXPECT_EQ(text(), "hello");
    EXPECT_EQ(clipboard(), "ell");
    EXPECT_EQ(editor->caret, 4u);
    EXPECT_EQ(editor->anchor, 1u);
}

TEST_F(code_editor, an_edit_after_a_non_ascii_character_lands_where_the_caret_was_drawn)
{
    make_editor("-- \xC3\xA9 x\nprint(1)");
    // The caret counts characters, while the text is stored as UTF-8. After five steps it is at
    // character 5 but byte 6, because the accented letter takes two bytes. Inserting at byte 5
    // would put the z before the space.
    keys.key(key_right, 5);
    const mm_vec2 drawn = editor->caret_pos;
    keys.type("z");
    EXPECT_EQ(text(), "-- \xC3\xA9 zx\nprint(1)");
    EXPECT_TRUE(editor->text.is_valid_utf8());
    const mm_vec2 z = editor->layout.position_of_index(5, editor->glyphs, editor->lines);
    EXPECT_FLOAT_EQ(z.x, drawn.x);
    EXPECT_FLOAT_EQ(z.y, drawn.y);
    // The character before the caret goes whole.
    keys.key(key_left, 2);
    keys.key(key_backspace);
    EXPECT_EQ(text(), "--  zx\nprint(1)");
    keys.key(key_backspace);
    EXPECT_EQ(text(), "-- zx\nprint(1)");
    EXPECT_TRUE(editor->text.is_valid_utf8());
}

TEST_F(code_editor, set_text_cuts_on_a_character_boundary)
{
    make_editor("");
    // The limit is in bytes, unlike the caret: the text set next has 4 characters but 6 bytes, and
    // 4 bytes of it remain.
    editor->max_length = 4;
    editor->set_text(ui.ctx, mm_string("ab\xC3\xA9\xC3\xA9"));
    EXPECT_EQ(text(), "ab\xC3\xA9");
}

// An editor box 0.5 wide and 0.2 high in code mode, its editor captured.
class code_editor_box : public code_editor
{
protected:
    void make_box()
    {
        box = add(new c_ui_element_editbox_adv(-0.25f, -0.1f, 0.5f, 0.2f, 4, true, false));
        // The box makes its own editor. Storing it in the inherited field lets text() and the key
        // script work on it.
        editor = box->editor;
        capture(editor);
        step();
    }

    // 120 steps are about two seconds, time for the scroll to reach its target.
    void settle()
    {
        for (int i = 0; i < 120; ++i)
            step();
    }

    // The caret line's centre above the box's bottom edge, as shown.
    float caret_above_bottom() const
    {
        float ex = 0.0f, ey = 0.0f, bx = 0.0f, by = 0.0f;
        ui.get_screen_position(*editor, ex, ey);
        ui.get_screen_position(*box, bx, by);
        // The caret's position is relative to the editor's centre, hence the added half height.
        // Both elements are taken in screen coordinates, so the scroll is included.
        return ey + editor->height * 0.5f + editor->caret_pos.y - by;
    }

    c_ui_element_editbox_adv* box = nullptr;
};

TEST_F(code_editor_box, typing_past_the_bottom_keeps_the_caret_line_a_line_above_it)
{
    make_box();
    // Text below the caret, so that the end of the text does not stop the scroll first.
    std::string below;
    for (int i = 0; i < 40; ++i)
        below += "y\n";
    editor->set_text(ui.ctx, mm_string(below.c_str()));
    step();
    // The distance the box keeps below the caret line's centre: one line and 0.02.
    const float margin = editor->layout.line_height() + 0.02f;
    for (int i = 0; i < 40; ++i)
    {
        keys.type("x\n");
        step();
    }
    settle();
    EXPECT_GT(box->scroll_container->scroll, 0.0f);
    EXPECT_NEAR(caret_above_bottom(), margin, 1e-4f);

    // A caret that moves within the window scrolls nothing.
    const float scrolled = box->scroll_container->target_scroll;
    keys.key(key_up, 2);
    settle();
    EXPECT_EQ(box->scroll_container->target_scroll, scrolled);
}

TEST_F(code_editor_box, a_short_text_never_scrolls)
{
    make_box();
    keys.type("a\nb\nc");
    settle();
    EXPECT_EQ(box->scroll_container->target_scroll, 0.0f);
    EXPECT_EQ(box->scroll_container->scroll, 0.0f);
}

TEST_F(code_editor_box, presses_reach_the_editor_except_on_the_scrollbar_strip)
{
    make_box();
    // Points are measured from the box's lower-left corner, so this is its centre. The next one is
    // near the upper-left corner, and x = 0.49 is on the strip along the right edge.
    EXPECT_EQ(box->hit_test(0.25f, 0.1f), editor);
    EXPECT_EQ(box->hit_test(0.001f, 0.199f), editor);
    EXPECT_NE(box->hit_test(0.49f, 0.1f), editor);
}

TEST_F(code_editor_box, without_full_alpha_the_text_draws_at_half)
{
    make_box();
    box->full_alpha = false;
    step();
    EXPECT_EQ(editor->alpha, 128);
}

// A code editor drawn in a 720-pixel window with the build's fixed-width font and its page.
class code_editor_drawn : public ui_drawing_fixture
{
protected:
    code_editor_drawn() : ui_drawing_fixture(720) {}

    void SetUp() override
    {
        ui_drawing_fixture::SetUp();
        ui.ctx.fixed_font.reset(new mm_font);
        ui.ctx.fixed_font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width.xml"));
        ui.ctx.fixed_font_texture =
            manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width_0.txtr"), 1, 2, 0});
        // Comes after the texture request, so that the font's page is created before the first
        // frame is drawn.
        manager.create_pending(files);
    }

    // The number of pixel rows holding a pixel brighter than `threshold` in red.
    int lit_rows(int threshold = 96)
    {
        const std::vector<rgba> pixels = all_pixels();
        int rows = 0;
        for (int y = 0; y < edge; ++y)
            for (int x = 0; x < edge; ++x)
                if (pixels[size_t(y) * size_t(edge) + size_t(x)][0] > threshold)
                {
                    // The break counts a row once, however many of its pixels are lit.
                    ++rows;
                    break;
                }
        return rows;
    }
};

TEST_F(code_editor_drawn, script_text_is_drawn_as_tall_as_interface_text_at_the_same_scale)
{
    auto* editor = add(new c_ui_element_editbox_adv_text(-0.5f, 0.0f, 1.0f, 0.5f, 4, true, false));
    editor->set_text(ui.ctx, mm_string("HHHH"));
    frame();
    // The interface's text atlas is laid out at 96 pixels a line; the glyph scales of the
    // interface are chosen for it, the editor's too.
    const float interface_line_pixels = 96.0f * editor->glyph_scale * float(edge) * 0.5f;
    const int capital = lit_rows();
    EXPECT_GE(float(capital), 0.55f * interface_line_pixels) << capital << " rows lit";
    EXPECT_LE(float(capital), interface_line_pixels) << capital << " rows lit";
}

TEST_F(code_editor_drawn, an_underscore_shows_wherever_its_line_falls_on_the_pixel_grid)
{
    auto* editor = add(new c_ui_element_editbox_adv_text(-0.5f, 0.0f, 1.0f, 0.5f, 4, true, false));
    editor->set_text(ui.ctx, mm_string("____"));
    // A pixel is 1/360 of a unit here: five steps across one.
    for (int step = 0; step < 5; ++step)
    {
        // 0.00055 * 360 is about 0.2 pixels, so the steps cover offsets from 0 to about 0.8.
        editor->y = float(step) * 0.00055f;
        frame();
        // The threshold is lower than the default because a thin stroke that falls between two
        // pixel rows spreads its brightness over both.
        EXPECT_GT(lit_rows(40), 0) << "step " << step;
    }
}

} // namespace
