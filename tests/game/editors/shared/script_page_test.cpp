#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/shared/c_ui_script_page.h"
#include "game/services/localisation/builtin_texts.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/ui_key_script.h"
#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// One script page of each editor's values, shown on a root with the built-in texts.
class script_page : public test_ui_text_root
{
protected:
    void SetUp() override
    {
        test_ui_text_root::SetUp();
        ui.ctx.fixed_font.reset(new mm_font);
        ui.ctx.fixed_font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width.xml"));
        ASSERT_FALSE(ui.ctx.fixed_font.get()->glyphs.empty()) << "the build's fixed-width font is missing";
        for (uint32_t id = 0; id < builtin_text_count; ++id)
            localisation_get_table().set_builtin_text(id, builtin_texts[id]);
    }

    c_ui_script_page& make(const script_page_values& values, bool show = true)
    {
        page = static_cast<c_ui_script_page*>(
            ui.add_leaf_child(ui.ctx, new c_ui_script_page(0.0f, 0.0f, 2.4f, 1.5f, 0, values)));
        if (show)
            page->set_shown(true, true);
        return *page;
    }

    c_ui_element_editbox_adv_text& text() { return *page->edit_text(); }

    void show(const std::string& script)
    {
        text().set_text(ui.ctx, mm_string(script.c_str()));
        step();
    }

    // The player's keys reach the code box.
    void capture()
    {
        ui.ctx.captured = &text();
        text().on_capture(ui.ctx);
    }

    std::string result() const { return page->error_text->text.c_str(); }
    uint32_t result_color() const { return math_color8_to_u32(page->error_text->color); }

    c_ui_script_page* page = nullptr;
    ui_key_script keys{ui, platform};
};

TEST_F(script_page, reads_the_caret_line_and_its_column_and_the_length_against_the_limit)
{
    make(script_page_microprocessor);
    step();
    EXPECT_EQ(std::string(page->position_text->text.c_str()), "Line 1, Char 1");
    EXPECT_EQ(std::string(page->length_text->text.c_str()), "0 / 4096");
    EXPECT_EQ(math_color8_to_u32(page->length_text->color), c_ui_script_page::readout_color);
    EXPECT_EQ(std::string(page->error_text->text.c_str()), "no errors detected");

    // A line wrapped over several display lines is one line; the next line feed starts line 2.
    std::string long_line;
    while (long_line.size() < 2000)
        long_line += "value = value + 1 ";
    show(long_line + "\nend");
    ASSERT_GE(text().lines.size(), 4u) << "the line must wrap at least three times";
    text().move_caret(uint32_t(long_line.size()), false);
    step();
    EXPECT_EQ(std::string(page->position_text->text.c_str()),
              "Line 1, Char " + std::to_string(long_line.size() + 1));
    // The character counts from the start of the caret's line, not of the text.
    text().move_caret(uint32_t(long_line.size() + 2), false);
    step();
    EXPECT_EQ(std::string(page->position_text->text.c_str()), "Line 2, Char 2");
    show("a = 1\n\tb = 2");
    text().move_caret(8, false);
    step();
    EXPECT_EQ(std::string(page->position_text->text.c_str()), "Line 2, Char 3") << "a tab is one character";

    // At the limit the counter turns red, the caret reads one past the line's end, and typing
    // stops.
    show(std::string(4095, 'a') + "\n");
    capture();
    text().move_caret(4096, false);
    step();
    EXPECT_EQ(std::string(page->position_text->text.c_str()), "Line 2, Char 1");
    text().move_caret(4095, false);
    step();
    EXPECT_EQ(std::string(page->position_text->text.c_str()), "Line 1, Char 4096");
    EXPECT_EQ(std::string(page->length_text->text.c_str()), "4096 / 4096");
    EXPECT_EQ(math_color8_to_u32(page->length_text->color), c_ui_script_page::error_color);
    keys.type("x");
    EXPECT_EQ(text().text.length, 4096u);
    keys.key(key_backspace);
    step();
    EXPECT_EQ(std::string(page->length_text->text.c_str()), "4095 / 4096");
    EXPECT_EQ(math_color8_to_u32(page->length_text->color), c_ui_script_page::readout_color);
}

TEST_F(script_page, the_playlist_page_holds_longer_scripts_and_its_done_button_pushes_its_own_command)
{
    // A page starts hidden at once, below its place, until its editor shows it.
    make(script_page_playlist, false);
    EXPECT_FALSE(page->visible);
    EXPECT_FLOAT_EQ(page->fade, 0.0f);
    EXPECT_FLOAT_EQ(page->offset.y, -0.14f);
    page->set_shown(true, true);
    step();
    EXPECT_EQ(std::string(page->length_text->text.c_str()), "0/131071");
    show(std::string(6000, 'a'));
    EXPECT_EQ(std::string(page->length_text->text.c_str()), "6000/131071");
    EXPECT_EQ(math_color8_to_u32(page->length_text->color), c_ui_script_page::readout_color);

    const mm_vec2 done = ui_element_middle(*page->done_button);
    click_at(done.x, done.y);
    EXPECT_EQ(keys.commands(), std::vector<uint32_t>{2});

    // The page's alpha reaches its parts.
    page->set_alpha(ui.ctx, 0);
    for (const c_ui_element_text* part : {page->error_text, page->position_text, page->length_text})
        EXPECT_EQ(part->alpha, 0);
}

TEST_F(script_page, check_errors_runs_the_top_level_and_flashes_the_first_error_or_success)
{
    make(script_page_microprocessor);
    struct
    {
        const char* script;
        const char* shown_start;
        const char* shown_part;
        uint32_t color;
    } cases[] = {
        {"x = = 1", "1:", "unexpected symbol", c_ui_script_page::error_color},
        // A success after a failure shows as one.
        {"function onTick()\n\toutput.setNumber(1, input.getNumber(1))\nend", "no errors detected", "",
         c_ui_script_page::success_color},
        {"", "no errors detected", "", c_ui_script_page::success_color},
        // The host's own functions are there to call at the top level.
        {"x = math.floor(2.5)\ns = string.format(\"%d\", #input == nil and 0 or 1)", "no errors detected", "",
         c_ui_script_page::success_color},
        // Screen functions work only while drawing.
        {"w = screen.getWidth()", "1:", "outside onDraw", c_ui_script_page::error_color},

        {"\n\nundefinedFunction()", "3:", "attempt to call a nil value", c_ui_script_page::error_color},
        {"while true do end", "max execution time exceeded", "stopped at line 1", c_ui_script_page::error_color},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        show(c.script);
        const mm_vec2 check = ui_element_middle(*page->check_button);
        click_at(check.x, check.y);
        EXPECT_EQ(result().rfind(c.shown_start, 0), 0u) << result();
        EXPECT_NE(result().find(c.shown_part), std::string::npos) << result();
        EXPECT_EQ(page->flash_color, c.color);
        EXPECT_FLOAT_EQ(page->flash_timer, 1.0f);
        EXPECT_EQ(std::string(text().text.c_str()), c.script) << "the check leaves the text as it is";
    }
    EXPECT_TRUE(keys.commands().empty()) << "the check pushes no command";

    // The colour shows at once, fades back to grey over a second, and a second check
    // restarts the fade.
    step();
    mm_color8 expected{};
    math_color8_lerp(mm_color8{82, 81, 79, 255}, math_color8_from_u32(c_ui_script_page::error_color), 59.0f / 60.0f,
                     expected);
    EXPECT_EQ(result_color(), math_color8_to_u32(expected));
    for (int i = 0; i < 30; ++i)
        step();
    script_tab_check_errors(ui.ctx, page);
    EXPECT_FLOAT_EQ(page->flash_timer, 1.0f);
    for (int i = 0; i < 61; ++i)
        step();
    EXPECT_FLOAT_EQ(page->flash_timer, 0.0f);
    EXPECT_EQ(result_color(), 0xff4f5152u);

    // Without its page the callback does nothing.
    script_tab_check_errors(ui.ctx, nullptr);
}

} // namespace
