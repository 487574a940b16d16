/*
 * Follows a Lua script from its node into the editor's text box and back. Opening copies the
 * script into the box, editing changes only the box, and leaving through go_back or leave writes
 * the text to the node. The tests watch both ends, since the text must not reach the node early,
 * must not be lost on the way out, and must not be cut short when the box cannot hold it all.
 * Tabs, the error line and the fade are checked on the same view.
 */
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"

#include "support/golden_file.h"
#include "support/microprocessor_logic_view_fixture.h"
#include "support/test_files.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A Lua script node in the logic view, focused, and the way into and out of its editor.
class microprocessor_script_editor : public microprocessor_logic_view_test
{
protected:
    void SetUp() override
    {
        // The base builds the sub-editor, so it has to run before a node can be added or the
        // interface read.
        microprocessor_logic_view_test::SetUp();
        node = static_cast<c_microprocessor_component_lua_script*>(add_node(node_lua, {0.0f, 0.0f}));
        editor_view = sub_editor.interface->script_editor;
        ASSERT_NE(editor_view, nullptr);
    }

    void open()
    {
        // The order matters: edit_focused_script opens the script of whichever node has the focus.
        // The updates afterwards run the interface for twenty frames before a test looks at it.
        sub_editor.focus_node(node_pick{1, node});
        sub_editor.edit_focused_script();
        for (int i = 0; i < 20; ++i)
            sub_editor.ui->update(platform());
    }

    c_ui_element_editbox_adv_text& text() { return *editor_view->script_page->edit_text(); }
    std::string shown() { return text().text.c_str(); }
    // Replaces the text in the box only; the node's script is untouched until the editor is left.
    void edit(const std::string& script) { text().set_text(ctx(), mm_string(script.c_str())); }

    // Gives the first selected tab, or 99, which is no tab's index, when none is selected.
    uint32_t selected_tab() const
    {
        for (uint32_t i = 0; i < editor_view->tab_row->tabs.size(); ++i)
            if (editor_view->tab_row->tabs.get(i)->selected != 0)
                return i;
        return 99;
    }

    c_microprocessor_component_lua_script* node = nullptr;
    c_ui_microprocessor_editor_script_editor* editor_view = nullptr;
};

TEST_F(microprocessor_script_editor, a_new_node_shows_the_default_script_and_holds_it_after_done)
{
    const std::string default_script = test_read_file(test_data_path("editors/default_microprocessor_script.lua"));
    // Guards the reference itself, so that a cut or altered data file fails here and not in the
    // comparison below.
    ASSERT_EQ(default_script.size(), 600u);

    open();
    EXPECT_EQ(sub_editor.view, c_microprocessor_editor::view_script);
    EXPECT_EQ(editor_view->script_node, node);
    EXPECT_EQ(shown(), default_script);
    EXPECT_TRUE(node->script.empty()) << "the node takes the text only when the editor is left";
    EXPECT_EQ(selected_tab(), 0u);
    EXPECT_TRUE(editor_view->script_page->shown);
    EXPECT_FALSE(editor_view->help_page->shown);
    // Defining the two callbacks runs nothing that could fail.
    script_tab_check_errors(ctx(), editor_view->script_page);
    EXPECT_STREQ(editor_view->script_page->error_text->text.c_str(), "no errors detected");
    EXPECT_EQ(editor_view->script_page->flash_color, c_ui_script_page::success_color);

    // The Done button pushes the command that leaves the mode.
    const mm_vec2 done = ui_element_middle(*editor_view->script_page->done_button);
    const mm_platform_cursor c = ui_cursor_over(platform(), *sub_editor.ui, done);
    // Emptied first, so that the count below covers this one press.
    sub_editor.ui->commands.clear();
    // The cursor is moved over the button before the press, then the button is pressed (1) and
    // released (0).
    sub_editor.ui->on_cursor_move(platform(), c, 0.0f, 0.0f, 0);
    sub_editor.ui->on_mouse_button(platform(), c, 0, 1);
    sub_editor.ui->on_mouse_button(platform(), c, 0, 0);
    ASSERT_EQ(sub_editor.ui->commands.size(), 1u);
    // The press only queues the code. Nothing in this test carries it out, so the mode is left by
    // calling go_back directly.
    EXPECT_EQ(*sub_editor.ui->commands.begin(), 12u);

    sub_editor.go_back();
    EXPECT_EQ(sub_editor.view, c_microprocessor_editor::view_logic);
    // The default text is now the node's own script, though nobody edited it.
    EXPECT_EQ(std::string(node->script.c_str()), default_script);
    EXPECT_EQ(editor_view->script_node, nullptr);
    EXPECT_EQ(shown(), "") << "between uses the editor holds no text";
    // The node keeps the focus, so its script can be opened again straight away.
    EXPECT_EQ(sub_editor.focused_node.node, node);

    open();
    EXPECT_EQ(shown(), default_script);

    // Leaving the microcontroller mode from the script editor keeps the edit too.
    edit("z = 3");
    sub_editor.leave();
    EXPECT_EQ(sub_editor.view, c_microprocessor_editor::view_none);
    EXPECT_STREQ(node->script.c_str(), "z = 3");
}

TEST_F(microprocessor_script_editor, showing_the_shown_node_keeps_its_unsaved_text_and_tab)
{
    open();
    // Now the box and the node differ: the node's script is still empty, so reloading it would
    // bring back the default text and lose this one.
    edit("x = 1");
    editor_view->on_help_tab_clicked(ctx(), editor_view);
    EXPECT_EQ(selected_tab(), 1u);
    EXPECT_TRUE(editor_view->help_page->shown);
    EXPECT_FALSE(editor_view->script_page->shown);

    // Showing the node already shown must change nothing, neither the text nor the tab.
    editor_view->set_script(ctx(), node);
    EXPECT_EQ(shown(), "x = 1");
    EXPECT_EQ(selected_tab(), 1u);

    // Another node shows its own script on the Script tab, its check result reset.
    auto* other = static_cast<c_microprocessor_component_lua_script*>(add_node(node_lua, {2.0f, 0.0f}));
    other->script = mm_string("y = 2");
    // An error text and a running flash are left behind on purpose, so that the reset done for the
    // next node can be seen.
    editor_view->script_page->set_result_text(ctx(), mm_string("1: unexpected symbol"));
    editor_view->script_page->flash_timer = 0.5f;
    editor_view->set_script(ctx(), other);
    EXPECT_EQ(shown(), "y = 2");
    EXPECT_EQ(selected_tab(), 0u);
    EXPECT_TRUE(editor_view->script_page->shown);
    EXPECT_STREQ(editor_view->script_page->error_text->text.c_str(), "no errors detected");
    EXPECT_FLOAT_EQ(editor_view->script_page->flash_timer, 0.0f);
    // The editor's fade reaches its tab row and both pages.
    editor_view->set_shown(true, true);
    // At alpha 0 the tab row is hidden altogether, while the pages take the value as it is; 255
    // brings the row back.
    editor_view->set_alpha(ctx(), 0);
    EXPECT_FALSE(editor_view->tab_row->visible);
    EXPECT_EQ(editor_view->script_page->alpha, 0);
    EXPECT_EQ(editor_view->help_page->alpha, 0);
    editor_view->set_alpha(ctx(), 255);
    EXPECT_TRUE(editor_view->tab_row->visible);
    EXPECT_EQ(editor_view->help_page->alpha, 255);
    // Null user data in the tab callbacks does nothing.
    c_ui_microprocessor_editor_script_editor::on_help_tab_clicked(ctx(), nullptr);
    // The Script tab is still the selected one, so the call without a view had no effect.
    EXPECT_EQ(selected_tab(), 0u);
}

TEST_F(microprocessor_script_editor, an_over_long_script_stays_whole_until_it_is_edited)
{
    std::string long_script;
    // Each line has ten characters, so 600 of them make exactly 6000, well past the 4096 the box
    // can show.
    while (long_script.size() < 6000)
        long_script += "x = x + 1\n";
    node->script = mm_string(long_script.c_str());

    open();
    EXPECT_EQ(shown(), long_script.substr(0, 4096));
    sub_editor.go_back();
    // Leaving writes the text back only if it was changed. Otherwise the 4096 characters in the
    // box would replace the 6000 of the node.
    EXPECT_EQ(std::string(node->script.c_str()), long_script) << "opening and closing loses nothing";

    open();
    // One character shorter than what the box was given, which is enough to count as an edit. The
    // rest of the long script is then gone for good.
    const std::string edited = long_script.substr(0, 4095);
    edit(edited);
    sub_editor.go_back();
    EXPECT_EQ(std::string(node->script.c_str()), edited) << "an edited script is saved as the editor holds it";

    // A node of another type has no script to edit.
    c_microprocessor_component_base* adder = add_node(node_add, {2.0f, 0.0f});
    sub_editor.focus_node(node_pick{1, adder});
    sub_editor.edit_focused_script();
    // With such a node focused the call is ignored and the view does not change.
    EXPECT_EQ(sub_editor.view, c_microprocessor_editor::view_logic);
}

} // namespace
