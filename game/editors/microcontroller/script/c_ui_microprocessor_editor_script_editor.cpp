/*
 * Builds a panel with a code tab and a help tab and carries script text between a Lua node and the
 * code page. set_script loads a node's text, the player edits it in the page, and write_back
 * stores it in the node. Since set_script does not store the old text itself, write_back has to
 * run before another node is shown, or the edits are lost.
 */
#include "game/editors/microcontroller/script/c_ui_microprocessor_editor_script_editor.h"

#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "game/editors/shared/script_help_entries.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"

#include <cmath>

// Handed to the code page by set_script along with the node's own text. In the example an input of
// 3 is sent out as 30.
const char* const c_ui_microprocessor_editor_script_editor::default_script =
    "-- Tick function that will be executed every logic tick\n"
    "function onTick()\n"
    "\tvalue = input.getNumber(1)\t\t\t -- Read the first number from the script's composite input\n"
    "\toutput.setNumber(1, value * 10)\t\t-- Write a number to the script's composite output\n"
    "end\n"
    "\n"
    "-- Draw function that will be executed when this script renders to a screen\n"
    "function onDraw()\n"
    "\tw = screen.getWidth()\t\t\t\t  -- Get the screen's width and height\n"
    "\th = screen.getHeight()\t\t\t\t\t\n"
    "\tscreen.setColor(0, 255, 0)\t\t\t -- Set draw color to green\n"
    "\tscreen.drawCircleF(w / 2, h / 2, 30)   -- Draw a 30px radius circle in the center of the screen\n"
    "end";

// The size is set here because init lays out the tab row and both pages from width and height.
c_ui_microprocessor_editor_script_editor::c_ui_microprocessor_editor_script_editor()
{
    width = view_width;
    height = view_height;
}

void c_ui_microprocessor_editor_script_editor::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    // The offset is set before the panel is hidden, which happens at once here, unlike the
    // animated change in show_tab.
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);

    tab_row = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, width, tab_row_height, 0));
    // The order of adding sets the index show_tab uses: 0 for the script, 1 for help. The editor
    // is passed along as an untyped pointer, which the callbacks cast back to this class.
    file_view_add_tab_button(ctx, *tab_row, 1746, &on_script_tab_clicked, this);
    file_view_add_tab_button(ctx, *tab_row, 1747, &on_help_tab_clicked, this);

    // Positions go down as y gets smaller: the pages start at -(0.075 + 0.05) = -0.125 and get
    // 1.66 - 0.125 = 1.535 of height.
    const float page_y = -(tab_row_height + 0.05f);
    const float page_height = height - std::fabs(page_y);
    script_page = add_child(ctx, new script_tab(0.0f, page_y, width, page_height, 0, script_page_microprocessor));
    script_page->handler = this;
    help_page = add_child(ctx, new help_tab(0.0f, page_y, width, page_height, 0,
                                            script_help_find_page("microprocessor")));
    help_page->handler = this;
    // Comes last because it needs the tab row and both pages to exist.
    show_tab(0);
}

// The children are null until init has made them, and init calls into the base class before that,
// hence the tests.
void c_ui_microprocessor_editor_script_editor::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (tab_row != nullptr)
        tab_row->set_alpha(ctx, value);
    if (script_page != nullptr)
        script_page->set_alpha(ctx, value);
    if (help_page != nullptr)
        help_page->set_alpha(ctx, value);
}

// An index other than 0 or 1 would hide both pages.
void c_ui_microprocessor_editor_script_editor::show_tab(uint32_t index)
{
    if (tab_row != nullptr)
        file_view_select_tab_button(*tab_row, index);
    if (script_page != nullptr)
        script_page->set_shown(index == 0, false);
    if (help_page != nullptr)
        help_page->set_shown(index == 1, false);
}

void c_ui_microprocessor_editor_script_editor::on_script_tab_clicked(mm_ui_context&, void* editor)
{
    if (editor != nullptr)
        static_cast<c_ui_microprocessor_editor_script_editor*>(editor)->show_tab(0);
}

void c_ui_microprocessor_editor_script_editor::on_help_tab_clicked(mm_ui_context&, void* editor)
{
    if (editor != nullptr)
        static_cast<c_ui_microprocessor_editor_script_editor*>(editor)->show_tab(1);
}

void c_ui_microprocessor_editor_script_editor::set_script(mm_ui_context& ctx, c_microprocessor_component_lua_script* node)
{
    // The same node also keeps the tab that is open. The test compares pointers and the node is
    // not owned, so null must be set before a shown node is destroyed; otherwise write_back would
    // write into freed memory.
    if (node == script_node)
        return;
    script_node = node;
    show_tab(0);
    if (script_page == nullptr)
        return;
    // The page gets a pointer to the node's own string, or null when there is no node.
    script_page->show_script(ctx, node != nullptr ? &node->script : nullptr, default_script);
}

void c_ui_microprocessor_editor_script_editor::write_back()
{
    const mm_string* text = script_page != nullptr ? script_page->edited_text() : nullptr;
    // When the page returns no text, the node keeps the script it has.
    if (script_node != nullptr && text != nullptr)
        script_node->script = *text;
}
