/*
 * Checks how the addon script editor is built, how its twelve tabs switch, and how a script passes
 * between a playlist record and the edit box. set_script() binds a record and fills the box, edits
 * stay in the box, and write_back() copies them to the record if it is the bound one. The helpers
 * reduce the state of the editor to the shown text and to lists of tab numbers, where 0 to 5 are
 * the first row and 6 to 11 the second. Each test calls make() before it touches the editor.
 */
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/addons/c_playlist_script_manager.h"

#include "support/golden_file.h"
#include "support/test_files.h"
#include "support/playlist_script_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The addon script editor on a root with the built-in texts in English.
class playlist_script_editor : public playlist_script_editor_fixture
{
protected:
    // A reference to the live edit box, so edit() changes what the editor will later write back.
    c_ui_element_editbox_adv_text& text() { return *editor->script_page->edit_text(); }
    std::string shown() { return text().text.c_str(); }
    void edit(const std::string& script) { text().set_text(ui.ctx, mm_string(script.c_str())); }

    // The marked buttons of both rows as tab numbers.
    std::vector<uint32_t> marked() const
    {
        // Returns a list and not a single number, so that two buttons marked at once, one in each
        // row, show up as a failure. Button 2 of the second row gives 1 * 6 + 2 = 8.
        std::vector<uint32_t> out;
        const c_ui_element_tab_button_group* rows[] = {editor->tab_row_1, editor->tab_row_2};
        for (uint32_t r = 0; r < 2; ++r)
            for (uint32_t i = 0; i < rows[r]->tabs.size(); ++i)
                if (rows[r]->tabs.get(i)->selected != 0)
                    out.push_back(r * 6 + i);
        return out;
    }
    // The pages shown or fading in.
    std::vector<uint32_t> shown_pages() const
    {
        // Goes by the shown flag and not by alpha, so a page counts from the moment it is
        // selected.
        std::vector<uint32_t> out;
        for (uint32_t k = 0; k < c_ui_playlist_script_editor::tab_count; ++k)
            if (editor->page(k)->shown)
                out.push_back(k);
        return out;
    }

};

TEST_F(playlist_script_editor, builds_two_rows_of_six_tabs_over_the_pages_and_opens_on_the_script)
{
    make();
    EXPECT_FLOAT_EQ(editor->width, 2.4f);
    EXPECT_FLOAT_EQ(editor->height, 1.66f);
    EXPECT_EQ(editor->anchor, 4u);
    EXPECT_FALSE(editor->visible) << "the mission editor shows the panel";
    EXPECT_FLOAT_EQ(editor->hidden_offset.y, -0.14f);
    EXPECT_EQ(editor->script_record, nullptr);

    const char* labels[] = {"Script", "General", "Matrices", "Callbacks", "Addon", "Examples",
                            "UI",     "Objects", "Vehicles", "AI",        "Game",  "Misc."};
    const c_ui_element_tab_button_group* rows[] = {editor->tab_row_1, editor->tab_row_2};
    for (uint32_t r = 0; r < 2; ++r)
    {
        EXPECT_FLOAT_EQ(rows[r]->y, r == 0 ? 0.0f : -0.125f);
        EXPECT_FLOAT_EQ(rows[r]->width, 2.4f);
        EXPECT_FLOAT_EQ(rows[r]->height, 0.075f);
        ASSERT_EQ(rows[r]->tabs.size(), 6u);
        for (uint32_t i = 0; i < 6; ++i)
        {
            EXPECT_STREQ(rows[r]->tabs.get(i)->label.c_str(), labels[r * 6 + i]);
            // The click callback receives this pointer and finds the editor through it.
            EXPECT_EQ(rows[r]->tabs.get(i)->button_element->user_data, editor);
        }
    }
    for (uint32_t k = 0; k < c_ui_playlist_script_editor::tab_count; ++k)
    {
        SCOPED_TRACE(k);
        const c_ui_element_view_container& page = *editor->page(k);
        // The pages start 0.25 below the top and are 1.41 high, which fills the panel's height of
        // 1.66 exactly. The second tab row ends at 0.125 + 0.075 = 0.2, so 0.05 stays free above a
        // page, as between the rows.
        EXPECT_FLOAT_EQ(page.y, -0.25f);
        EXPECT_FLOAT_EQ(page.width, 2.4f);
        EXPECT_FLOAT_EQ(page.height, 1.41f);
        EXPECT_EQ(page.anchor, 0u);
        EXPECT_EQ(page.handler, editor);
        EXPECT_EQ(page.parent, editor);
        if (k > 0)
        {
            // Holds for k > 0 only; page 0 is the script page and not a c_ui_script_help_page.
            const auto& reference = static_cast<const c_ui_script_help_page&>(page);
            ASSERT_NE(reference.content, nullptr);
            EXPECT_STREQ(reference.content->name, c_ui_playlist_script_editor::tab_page_names[k]);
            EXPECT_GT(reference.entry_list->items.size(), 10u);
        }
    }
    // One past the last tab gives null rather than a read out of range.
    EXPECT_EQ(editor->page(12), nullptr);
    // The script page is the addon twin of the code page, at rest.
    EXPECT_EQ(editor->script_page->values.max_length, 131071u);
    EXPECT_EQ(editor->script_page->values.done_command, 2u);
    EXPECT_EQ(editor->script_page->flash_color, 0xff4f5152u);
    EXPECT_FLOAT_EQ(editor->script_page->flash_timer, 0.0f);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(marked(), std::vector<uint32_t>{0});
    EXPECT_EQ(shown_pages(), std::vector<uint32_t>{0});

    // The panel's fade reaches both rows and every page.
    editor->set_shown(true, true);
    // The rows are checked by their visibility and the pages by their alpha, at both ends of the
    // range.
    editor->set_alpha(ui.ctx, 0);
    EXPECT_FALSE(editor->tab_row_2->visible);
    for (uint32_t k = 0; k < c_ui_playlist_script_editor::tab_count; ++k)
        EXPECT_EQ(editor->page(k)->alpha, 0) << k;
    editor->set_alpha(ui.ctx, 255);
    EXPECT_TRUE(editor->tab_row_1->visible);
    EXPECT_EQ(editor->misc_page->alpha, 255);
}

TEST_F(playlist_script_editor, a_clicked_tab_is_the_only_one_marked_over_both_rows)
{
    make();
    editor->set_shown(true, true);
    for (int i = 0; i < 20; ++i)
        step();
    // The row counts from 1 and the button from 0, so click(2, 2) is tab 8. The position comes
    // from the button's own layout, and the step afterwards lets the click take effect before the
    // marks are read.
    const auto click = [&](uint32_t row, uint32_t i) {
        const c_ui_element_tab_button_group* group = row == 1 ? editor->tab_row_1 : editor->tab_row_2;
        const mm_vec2 middle = ui_element_middle(*group->tabs.get(i));
        click_at(middle.x, middle.y);
        step();
    };
    click(2, 2);
    EXPECT_EQ(marked(), std::vector<uint32_t>{8}) << "Vehicles, the third of the second row";
    EXPECT_EQ(shown_pages(), std::vector<uint32_t>{8});
    click(1, 0);
    EXPECT_EQ(marked(), std::vector<uint32_t>{0}) << "the Script tab clears the second row";
    EXPECT_EQ(shown_pages(), std::vector<uint32_t>{0});

    // Every button's callback selects its own tab; without the panel it does nothing.
    for (uint32_t k = 0; k < c_ui_playlist_script_editor::tab_count; ++k)
    {
        // Tab k is button k % 6 of its row, so k = 8 is button 2 of the second row. Calling the
        // callback directly checks each button's binding without the mouse.
        const c_ui_element_rectangle_button& button =
            *(k < 6 ? editor->tab_row_1 : editor->tab_row_2)->tabs.get(k % 6)->button_element;
        button.click_callback(ui.ctx, button.user_data);
        EXPECT_EQ(marked(), std::vector<uint32_t>{k});
        EXPECT_EQ(shown_pages(), std::vector<uint32_t>{k});
    }
    c_ui_playlist_script_editor::select_tab<6>(ui.ctx, nullptr);
    // Tab 11 is still marked from the last round of the loop.
    EXPECT_EQ(marked(), std::vector<uint32_t>{11});
}

TEST_F(playlist_script_editor, a_new_addon_shows_the_default_script_and_keeps_it_when_left)
{
    const std::string default_script = test_read_file(test_data_path("editors/default_addon_script.lua"));
    // Checks the data file before the editor is compared with it. If its 23 line breaks had become
    // two characters each, the size would be 620 and the failure would point at the file.
    ASSERT_EQ(default_script.size(), 597u);
    ASSERT_EQ(std::count(default_script.begin(), default_script.end(), '\n'), 23);
    ASSERT_EQ(default_script.back(), '\n');

    make();
    c_playlist_script_instance record;
    // Another tab, an error text and a running flash are set first, so the checks below can tell
    // that set_script() resets all three.
    c_ui_playlist_script_editor::select_tab<7>(ui.ctx, editor);
    editor->script_page->set_result_text(ui.ctx, mm_string("1: unexpected symbol"));
    editor->script_page->flash_timer = 0.5f;
    editor->set_script(ui.ctx, &record);
    EXPECT_EQ(editor->script_record, &record);
    EXPECT_EQ(shown(), default_script);
    EXPECT_EQ(marked(), std::vector<uint32_t>{0});
    EXPECT_EQ(shown_pages(), std::vector<uint32_t>{0});
    EXPECT_STREQ(editor->script_page->error_text->text.c_str(), "no errors detected");
    EXPECT_FLOAT_EQ(editor->script_page->flash_timer, 0.0f);
    EXPECT_TRUE(record.script_text.empty()) << "the playlist takes the text only when the editor is left";

    // Showing the shown record again changes nothing: not the edit, not the tab.
    edit("x = 1");
    c_ui_playlist_script_editor::select_tab<2>(ui.ctx, editor);
    editor->set_script(ui.ctx, &record);
    EXPECT_EQ(shown(), "x = 1");
    EXPECT_EQ(marked(), std::vector<uint32_t>{2});
    // Puts the default text back, as the copies below are compared with it.
    edit(default_script);

    // Leaving copies the text back to the playlist being edited only.
    c_playlist_script_instance other;
    // The record passed in is not the bound one, so the call must leave the bound record empty as
    // well.
    editor->write_back(&other);
    EXPECT_TRUE(record.script_text.empty());
    editor->write_back(&record);
    EXPECT_EQ(std::string(record.script_text.c_str()), default_script);
    editor->set_script(ui.ctx, nullptr);
    EXPECT_EQ(editor->script_record, nullptr);
    EXPECT_EQ(shown(), "");
    // Null equals the bound record at this point, so a comparison of the two alone would let the
    // call through to a null record.
    editor->write_back(nullptr);
    EXPECT_EQ(std::string(record.script_text.c_str()), default_script);

    // Opening it again shows the text copied back, on the Script tab.
    record.script_text = mm_string("-- mine\n");
    c_ui_playlist_script_editor::select_tab<9>(ui.ctx, editor);
    editor->set_script(ui.ctx, &record);
    EXPECT_EQ(shown(), "-- mine\n");
    EXPECT_EQ(marked(), std::vector<uint32_t>{0});
}

TEST_F(playlist_script_editor, an_over_long_script_stays_whole_until_it_is_edited)
{
    make();
    c_playlist_script_instance record;
    std::string long_script;
    // Each line has 10 characters, so the loop stops at exactly 200000, well above the box's limit
    // of 131071.
    while (long_script.size() < 200000)
        long_script += "x = x + 1\n";
    record.script_text = mm_string(long_script.c_str());

    editor->set_script(ui.ctx, &record);
    // Only the view is cut to max_length; the record still holds all 200000 characters.
    EXPECT_EQ(shown(), long_script.substr(0, 131071));
    // The box holds less than the record here, so copying it back without an edit would lose the
    // last 68929 characters.
    editor->write_back(&record);
    editor->set_script(ui.ctx, nullptr);
    EXPECT_EQ(std::string(record.script_text.c_str()), long_script) << "opening and closing loses nothing";

    editor->set_script(ui.ctx, &record);
    // One character shorter than the cut text, so it fits the box whole and still differs from
    // what was shown, which makes it a real edit. The rest of the long script is then gone from
    // the record.
    const std::string edited = long_script.substr(0, 131070);
    edit(edited);
    editor->write_back(&record);
    editor->set_script(ui.ctx, nullptr);
    EXPECT_EQ(std::string(record.script_text.c_str()), edited) << "an edited script is kept as the editor holds it";
}

} // namespace
