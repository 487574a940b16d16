#include "engine/platform/mm_clipboard.h"
#include "engine/templates/mm_vertex_formats.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "support/widget_context.h"

#include "support/gl/ui_drawing_fixture.h"
#include "support/ui_key_script.h"
#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A game edit box 1.5 x 0.2 in the middle of a 200-pixel root (100 pixels to the unit),
// with the system clipboard of the test's window; keys go to the captured field.
class game_editbox : public ui_drawing_fixture
{
protected:
    game_editbox() : ui_drawing_fixture(200) {}

    void register_sprites() override { test_register_widget_sprites(ui.ctx); }

    void SetUp() override
    {
        ui_drawing_fixture::SetUp();
        ui.clock_ms = test_ui_clock;
    }

    // A frame added to the root (without handler) or to the given container.
    c_ui_element_editbox* make(const std::string& text, uint32_t submit = 0)
    {
        frame_box = add(new c_ui_element_editbox(0.0f, 0.0f, 1.5f, 0.2f, 4, mm_string(text.c_str()), submit));
        field = frame_box->content;
        return frame_box;
    }

    // Presses and releases the left button over the field's centre, which captures it.
    void click_field()
    {
        const mm_platform_cursor at = cursor_over(0.0f, 0.0f);
        ui.on_cursor_move(platform, at, 0.0f, 0.0f, 0);
        ui.on_mouse_button(platform, at, 0, 1);
        ui.on_mouse_button(platform, at, 0, 0);
        ASSERT_EQ(ui.ctx.captured, field);
    }

    // The cursor over a point given from the root's centre (a square window: the root
    // spans -1 to 1, as the window units do with y turned over).
    static mm_platform_cursor cursor_over(float x, float y)
    {
        mm_platform_cursor c;
        c.x = x;
        c.y = -y;
        return c;
    }

    void put_caret(uint32_t caret, uint32_t selected = 0)
    {
        field->caret = caret;
        field->selection_length = selected;
    }

    static std::string clipboard()
    {
        mm_string text;
        return clipboard_get_text(text) ? text.c_str() : "<unreadable>";
    }

    std::string text() const { return frame_box->get_text().c_str(); }

    c_ui_element_editbox* frame_box = nullptr;
    c_ui_element_editbox::editbox_content* field = nullptr;
    ui_key_script keys{ui, platform};
};

} // namespace

TEST_F(game_editbox, only_allowed_characters_go_in_by_whole_code_point)
{
    make("");
    click_field();
    keys.type("Ab_9 ");
    // An L with stroke (U+0141) has the low byte of "A"; a hyphen is not in the set.
    EXPECT_FALSE(keys.code_point(0x141));
    EXPECT_FALSE(keys.code_point('-'));
    EXPECT_FALSE(keys.code_point(0x100 + 'b'));
    EXPECT_EQ(text(), "Ab_9 ");
    field->allowed_chars = mm_string("\xC3\xA9x");
    EXPECT_TRUE(keys.code_point(0xE9));
    EXPECT_EQ(text(), "Ab_9 \xC3\xA9");
}

TEST_F(game_editbox, control_v_pastes_the_allowed_characters_up_to_the_longest_text)
{
    make("");
    click_field();
    clipboard_set_text(mm_string("Tank 2!\nB"));
    EXPECT_TRUE(keys.control('v'));
    EXPECT_EQ(text(), "Tank 2B");
    EXPECT_EQ(field->caret, 7u);

    // A pasted text replaces the selection; the longest text stops it.
    put_caret(0, 4);
    clipboard_set_text(mm_string((std::string(300, 'x') + "\xC5\x81").c_str()));
    keys.control('v');
    EXPECT_EQ(text(), std::string(125, 'x') + " 2B");
    EXPECT_EQ(field->caret, 125u);

    // A disabled field takes nothing, though the key counts as used.
    field->enabled = 0;
    put_caret(0, 3);
    EXPECT_TRUE(keys.control('v'));
    EXPECT_EQ(text().size(), 128u);
}

TEST_F(game_editbox, control_x_and_c_copy_the_selection_inside_the_text)
{
    make("abcd");
    click_field();
    put_caret(1, 2);
    EXPECT_TRUE(keys.control('x'));
    EXPECT_EQ(text(), "ad");
    EXPECT_EQ(field->caret, 1u);
    EXPECT_EQ(field->selection_length, 0u);
    EXPECT_EQ(clipboard(), "bc");

    // Shift+Right past the end: only the text up to its end is copied.
    frame_box->content->set_text(ui.ctx, mm_string("xyz"));
    put_caret(1);
    keys.shift(key_right, 5);
    EXPECT_EQ(field->selection_length, 5u);
    EXPECT_TRUE(keys.control('c'));
    EXPECT_EQ(clipboard(), "yz");
    // Without a selection the clipboard keeps what it holds.
    put_caret(2);
    keys.control('c');
    keys.control('x');
    EXPECT_EQ(clipboard(), "yz");
    EXPECT_EQ(text(), "xyz");
}

TEST_F(game_editbox, control_a_selects_everything_so_typing_replaces_it)
{
    make("replace me");
    click_field();
    put_caret(3);
    EXPECT_TRUE(keys.control('a'));
    EXPECT_EQ(field->caret, 0u);
    EXPECT_EQ(field->selection_length, 10u);
    keys.type("x");
    EXPECT_EQ(text(), "x");
}

TEST_F(game_editbox, enter_breaks_the_line_only_without_submit_command_and_with_a_break_allowed)
{
    struct enter_case
    {
        uint32_t submit;
        bool break_allowed;
        const char* result;
        std::vector<uint32_t> commands;
    };
    const enter_case cases[] = {{0, false, "ab", {0}}, {0, true, "a\nb", {0}}, {5, true, "ab", {5}}};
    for (const enter_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.submit << (c.break_allowed ? " with" : " without") << " a break");
        if (frame_box != nullptr)
            ui.remove_child(ui.ctx, frame_box);
        make("", c.submit);
        if (c.break_allowed)
            field->allowed_chars = field->allowed_chars.concat_c_string("\n");
        click_field();
        keys.type("a");
        ui.commands.clear();
        keys.key(key_enter);
        keys.type("b");
        EXPECT_EQ(text(), c.result);
        EXPECT_EQ(keys.commands(), c.commands);
    }
}

TEST_F(game_editbox, a_formula_is_laid_out_in_colours_while_the_text_stays_plain)
{
    make("");
    field->highlight_numeric = true;
    const mm_color8 styles[4] = {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}};
    for (uint32_t i = 0; i < 4; ++i)
        field->layout.set_style(i, styles[i], false);
    field->set_text(ui.ctx, mm_string("sin(x)+2"));
    EXPECT_EQ(text(), "sin(x)+2");
    ASSERT_NE(field->layout.geometry, nullptr);
    const mm_resource_geometry& mesh = *field->layout.geometry;
    ASSERT_EQ(mesh.pending_vertex_count, 8u * 4u);
    std::vector<uint32_t> glyph_styles;
    for (uint32_t glyph = 0; glyph < 8; ++glyph)
    {
        mm_vf_pos_uv_clr corner;
        std::memcpy(&corner, mesh.pending_vertices.data + glyph * 4 * sizeof corner, sizeof corner);
        glyph_styles.push_back(corner.color & 0xFF);
    }
    // s, i, n: functions; "(": other; x: variable; ")": other; "+": operator; 2: number.
    EXPECT_EQ(glyph_styles, (std::vector<uint32_t>{2, 2, 2, 1, 3, 1, 4, 3}));

    // The text colour is written into every glyph at once.
    frame_box->set_text_color(ui.ctx, mm_color8{220, 0, 0, 255});
    EXPECT_EQ(math_color8_to_u32(field->text_color), math_color8_to_u32(mm_color8{220, 0, 0, 255}));
    mm_vf_pos_uv_clr last;
    std::memcpy(&last, mesh.pending_vertices.data + (8 * 4 - 1) * sizeof last, sizeof last);
    EXPECT_EQ(last.color, math_color8_to_u32(mm_color8{220, 0, 0, 255}));
}

TEST_F(game_editbox, release_focus_ends_editing_without_a_command)
{
    make("name");
    field->end_command = 12;
    click_field();
    ASSERT_TRUE(field->editing);
    ui.commands.clear();
    ui.commands.push_back(3);
    put_caret(1, 2);
    frame_box->release_focus(ui.ctx);
    EXPECT_EQ(keys.commands(), (std::vector<uint32_t>{3}));
    EXPECT_FALSE(field->editing);
    EXPECT_EQ(field->selection_length, 0u);
    EXPECT_EQ(ui.ctx.captured, nullptr);
    EXPECT_EQ(ui.ctx.hovered, nullptr);
    EXPECT_FALSE(field->is_hovered);
    // Losing the capture the ordinary way delivers the end command.
    click_field();
    ui.on_mouse_button(platform, cursor_over(0.0f, 0.0f), 1, 1);
    EXPECT_EQ(keys.commands().back(), 12u);
}

TEST_F(game_editbox, the_field_draws_at_the_frames_alpha_halved_while_disabled)
{
    make("");
    struct alpha_case
    {
        bool enabled;
        uint8_t alpha;
        uint8_t field_alpha;
    };
    for (const alpha_case c : {alpha_case{true, 255, 255}, alpha_case{false, 255, 128}, alpha_case{true, 100, 100},
                               alpha_case{false, 0, 0}})
    {
        field->enabled = c.enabled ? 1 : 0;
        frame_box->set_alpha(ui.ctx, c.alpha);
        EXPECT_EQ(field->alpha, c.field_alpha) << int(c.alpha);
        EXPECT_EQ(frame_box->visible, c.alpha != 0);
    }
    // Drawn over black: the idle colour at half alpha, then the hover colour while hovered.
    field->enabled = 1;
    frame_box->set_alpha(ui.ctx, 128);
    frame();
    EXPECT_TRUE(near_rgb(pixel(30, 100), rgba{41, 41, 40, 255})) << int(pixel(30, 100)[0]);
    frame_box->set_alpha(ui.ctx, 255);
    ui.on_cursor_move(platform, cursor_over(-0.7f, 0.0f), 0.0f, 0.0f, 0);
    ASSERT_TRUE(field->is_hovered);
    frame();
    EXPECT_TRUE(near_rgb(pixel(30, 100), rgba{192, 120, 86, 255}));
}

TEST_F(game_editbox, a_wheel_over_the_field_scrolls_the_list_around_it)
{
    auto* list = add(new c_ui_element_scroll_container(0.0f, 0.0f, 1.5f, 1.0f, 4, 0.0f));
    std::vector<c_ui_element_editbox*> fields;
    for (int i = 0; i < 8; ++i)
        fields.push_back(list->add_item(ui.ctx, new c_ui_element_editbox(0.0f, 0.0f, 1.4f, 0.2f, 0, mm_string(), 0)));
    g_test_ui_now_ms += 17;
    ui.update(platform);
    // The first field spans 0.3 to 0.5 above the centre.
    ui.on_cursor_move(platform, cursor_over(0.0f, 0.4f), 0.0f, 0.0f, -2);
    ASSERT_EQ(ui.ctx.hovered, fields[0]->content);
    EXPECT_NEAR(list->target_scroll, 0.2f, 1e-6f);
}
