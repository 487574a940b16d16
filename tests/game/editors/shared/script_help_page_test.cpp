/*
 * Checks the script help page built from the "microprocessor" data: its list layout, its use of
 * translations, and that its code blocks refuse edits. The fixture fills the localisation table
 * first, a test may then change translations, and only after that does make() put the page on the
 * root. The first test turns the entry list into text and compares that with a golden file. The
 * others pick items by position or by type and check them directly.
 */
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/shared/c_ui_script_help_page.h"
#include "game/editors/shared/script_help_entries.h"
#include "game/services/localisation/builtin_texts.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/golden_file.h"
#include "support/ui_key_script.h"
#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// The microcontroller's help page on a root with the built-in texts in English.
class microprocessor_help_page : public test_ui_text_root
{
protected:
    void SetUp() override
    {
        test_ui_text_root::SetUp();
        ui.ctx.fixed_font.reset(new mm_font);
        ui.ctx.fixed_font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width.xml"));
        for (uint32_t id = 0; id < builtin_text_count; ++id)
            localisation_get_table().set_builtin_text(id, builtin_texts[id]);
    }
    // The localisation table is reached through a global accessor and one test below writes
    // translations into it, so the built-in texts are set again for every id after each test.
    void TearDown() override
    {
        test_ui_text_root::TearDown();
        for (uint32_t id = 0; id < builtin_text_count; ++id)
            localisation_get_table().set_builtin_text(id, builtin_texts[id]);
    }

    // Has to run before items() or code_blocks(), which read through the page pointer. A test that
    // wants other translations writes them before this call.
    c_ui_script_help_page& make()
    {
        const script_help_page* content = script_help_find_page("microprocessor");
        EXPECT_NE(content, nullptr);
        page = static_cast<c_ui_script_help_page*>(
            ui.add_leaf_child(ui.ctx, new c_ui_script_help_page(0.0f, 0.0f, 2.4f, 1.46f, 0, content)));
        return *page;
    }

    // Copies only the pointers, in list order, so tests can index the items. The elements still
    // belong to the page's list.
    std::vector<c_ui_element_composite_ext*> items() const
    {
        std::vector<c_ui_element_composite_ext*> out;
        for (c_ui_element_composite_ext* item : page->entry_list->items)
            out.push_back(item);
        return out;
    }

    // Keeps the list's order, so front() is the first code block on the page.
    std::vector<c_ui_element_editbox_adv_text*> code_blocks() const
    {
        std::vector<c_ui_element_editbox_adv_text*> out;
        for (c_ui_element_composite_ext* item : items())
            if (auto* code = dynamic_cast<c_ui_element_editbox_adv_text*>(item))
                out.push_back(code);
        return out;
    }

    // Null until make() has run.
    c_ui_script_help_page* page = nullptr;
};

// The page's list as a text: one line per item with its kind, its localisation id (from the
// page's data, "-" for literals), its x and width past the entry width, and its exact bytes
// escaped as the data file writes them, or a gap's height.
std::string help_escaped(const mm_string& text)
{
    std::string out;
    for (const char* c = text.c_str(); *c != '\0'; ++c)
        out += *c == '\n' ? std::string("\\n") : *c == '\t' ? std::string("\\t") : *c == '"' ? std::string("\\\"") : std::string(1, *c);
    return out;
}

// Walks the list items and the data entries side by side. The entry index moves on only for items
// that come from the data, which keeps each id beside its own item.
std::string help_page_dump(const c_ui_script_help_page& page)
{
    const float w = page.entry_width();
    const script_help_page& content = *page.content;
    std::string out;
    uint32_t entry = 0;
    // Holds only the numeric prefix of a line. The page text is appended as a std::string, so its
    // length is not bound by this buffer.
    char line[96];
    for (c_ui_element_composite_ext* item : page.entry_list->items)
    {
        // A text's own 0.025 gap stands before it in the list but not in the data.
        const bool own_gap = entry < content.entry_count && content.entries[entry].kind == script_help_text &&
                             dynamic_cast<c_ui_element_text*>(item) == nullptr &&
                             dynamic_cast<c_ui_element_heading*>(item) == nullptr &&
                             dynamic_cast<c_ui_element_editbox_adv_text*>(item) == nullptr;
        // For a heading, a gap and a text, where the data has just the heading and the text, the
        // gap meets the text's entry, prints no id and leaves the index there, so the text after
        // it gets that id.
        const int32_t id = entry < content.entry_count && !own_gap ? content.entries[entry].text_id : -1;
        const std::string id_text = id >= 0 ? std::to_string(id) : "-";
        if (auto* heading = dynamic_cast<c_ui_element_heading*>(item))
        {
            // The last number is how much narrower the item is than the entry width: with an entry
            // width of 2.38, a heading 2.28 wide prints "w-0.100".
            std::snprintf(line, sizeof(line), "heading %s x %.3f w-%.3f ", id_text.c_str(), heading->x, w - heading->width);
            out += line + help_escaped(heading->text_element->text) + "\n";
        }
        else if (auto* text = dynamic_cast<c_ui_element_text*>(item))
        {
            std::snprintf(line, sizeof(line), "text %s x %.3f w-%.3f colour %08x ", id_text.c_str(), text->x,
                          w - text->width, math_color8_to_u32(text->color));
            out += line + help_escaped(text->text) + "\n";
        }
        else if (auto* code = dynamic_cast<c_ui_element_editbox_adv_text*>(item))
        {
            std::snprintf(line, sizeof(line), "code %s x %.3f w-%.3f ", id_text.c_str(), code->x, w - code->width);
            out += line + help_escaped(code->text) + "\n";
        }
        else
        {
            std::snprintf(line, sizeof(line), "gap %.3f\n", item->height);
            out += line;
        }
        // A gap that is an entry in the data does move the index on; only a text's own gap does
        // not.
        if (!own_gap)
            ++entry;
    }
    return out;
}

TEST_F(microprocessor_help_page, lists_its_headings_texts_code_blocks_and_gaps_in_order)
{
    make();
    EXPECT_FLOAT_EQ(page->entry_width(), 2.38f);
    EXPECT_FALSE(page->visible) << "the editor shows the page from its tab";
    EXPECT_EQ(script_help_find_page("no such page"), nullptr);
    EXPECT_FLOAT_EQ(page->hidden_offset.y, -0.14f);
    const std::string written = help_page_dump(*page);
    EXPECT_EQ(written, test_golden("editors/microprocessor_help_page.txt", written));

    // The items are stacked top-down without spacing, and the list scrolls over all of them;
    // a heading is its one line and 0.05 below it.
    float top = 0.0f;
    // Counted so that the height check inside the loop cannot pass merely because no item was a
    // heading.
    uint32_t headings = 0;
    for (c_ui_element_composite_ext* item : items())
    {
        // y falls down the list: the first item is at 0, and if it is 0.1 high the second is at
        // -0.1.
        EXPECT_FLOAT_EQ(item->y, -top);
        EXPECT_GT(item->height, 0.0f);
        top += item->height;
        if (const auto* heading = dynamic_cast<const c_ui_element_heading*>(item))
        {
            ++headings;
            EXPECT_NEAR(heading->height - heading->text_element->height, 0.05f, 1e-6f);
        }
    }
    EXPECT_GT(headings, 0u);
    // After the loop, top is the sum of all item heights.
    EXPECT_FLOAT_EQ(page->entry_list->content_height, top);
    EXPECT_GT(page->entry_list->max_scroll(), 0.0f);

    // The page fades its whole list.
    page->set_shown(true, true);
    page->set_alpha(ui.ctx, 0);
    // Item 2 is the first text, after the heading at 0 and the text's own gap at 1. The cast is
    // unchecked, so it depends on that order.
    EXPECT_EQ(static_cast<c_ui_element_text*>(items()[2])->alpha, 0);
    page->set_alpha(ui.ctx, 255);
    EXPECT_EQ(static_cast<c_ui_element_text*>(items()[2])->alpha, 255);
}

TEST_F(microprocessor_help_page, follows_the_loaded_language_but_keeps_code_and_heading_case)
{
    c_localisation_table& table = localisation_get_table();
    // These three ids belong to the items read below at 0, 2 and 4: a heading, a text and a
    // heading.
    table.entries[1708].translation = mm_string("Vue d'ensemble");
    table.entries[1709].translation = mm_string("Le script Lua.");
    table.entries[1710].translation = mm_string();
    make();
    const std::vector<c_ui_element_composite_ext*> list = items();
    // Stops the test before the fixed indices below could run past the end of a short list.
    ASSERT_GE(list.size(), 7u);
    const c_ui_element_text& label = *static_cast<c_ui_element_heading*>(list[0])->text_element;
    // The lower-case letters must survive; a heading that capitalised its label would fail here.
    EXPECT_STREQ(label.text.c_str(), "Vue d'ensemble");
    EXPECT_GT(label.layout.measured_width, 0.02f) << "the label is laid out with its text, not the placeholder";
    EXPECT_STREQ(static_cast<c_ui_element_text*>(list[2])->text.c_str(), "Le script Lua.");
    // An empty translation shows the English text.
    EXPECT_STREQ(static_cast<c_ui_element_heading*>(list[4])->text_element->text.c_str(), "SCRIPT BASICS");
    // rfind with position 0 can match only at the start, so this is a prefix test: the code must
    // still begin with its English sample.
    EXPECT_EQ(std::string(code_blocks().front()->text.c_str()).rfind("function onTick()\n\t-- Example", 0), 0u);
}

TEST_F(microprocessor_help_page, code_blocks_take_no_edits)
{
    make();
    ui_key_script keys{ui, platform};
    for (c_ui_element_editbox_adv_text* code : code_blocks())
    {
        EXPECT_TRUE(code->read_only);
        EXPECT_TRUE(code->lua_colours);
        // A copy of the bytes, so the comparison below does not read the block's own buffer twice.
        const std::string before = code->text.c_str();
        // Gives the block the keyboard directly, without a click, so the keys below are aimed at
        // it.
        ui.ctx.captured = code;
        code->on_capture(ui.ctx);
        // Tries each way to change the text in turn: a character, a line break, a deletion, then
        // select-all followed by cut and paste.
        keys.type("x");
        keys.key(key_enter);
        keys.key(key_backspace);
        keys.control('a');
        keys.control('x');
        keys.control('v');
        EXPECT_EQ(std::string(code->text.c_str()), before);
        EXPECT_FALSE(code->selecting) << "select-all selects nothing to cut";
    }
}

} // namespace
