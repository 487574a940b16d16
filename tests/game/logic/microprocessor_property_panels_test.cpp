/*
 * Tests the property widgets of the microprocessor's property nodes in two settings: a dropdown
 * node's own item editor, and the rows a node adds to a block's panel. The first fixture builds
 * the editor, lets the drawer slide in, and drives it with clicks and frames, comparing the node's
 * items with what the editor shows. The second adds rows straight to the builder and inspects the
 * last one. Widgets and nodes are matched up by running frames, so an edit on either side is
 * checked only after one.
 */
#include "support/properties_builder_fixture.h"

#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_display_f32.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_icon_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_number.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_selector_ui.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_slider.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_toggle.h"
#include "game/logic/nodes/property/microprocessor_property_block_row.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using selector_ui = c_microprocessor_component_property_selector::selector_ui;

// The dropdown node's own panel in a drawer that has slid in, with clicks through the root.
class property_selector_editor : public properties_builder_test
{
protected:
    void SetUp() override
    {
        properties_builder_test::SetUp();
        node.populate_properties(ui.ctx, builder);
        // The editor is the last row the node adds. The cast gives null if that changes, and the
        // test checks for it before using the editor.
        editor = dynamic_cast<selector_ui*>(*builder.rows.back());
        builder.show_drawer(true);
        // Clicks are aimed at screen positions, so the drawer needs enough frames to come to rest
        // first; while it moves, a click could miss its widget.
        for (int i = 0; i < 40; ++i)
            frame();
    }

    // Clicks the middle of the element and runs one more frame, so that the effect has reached the
    // node and the rows when this returns.
    void click(const c_ui_element_composite_ext& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
        frame();
    }

    std::string labels() const
    {
        std::string s;
        // Builds one string such as "far=0;" per item, so a single comparison covers the order,
        // the labels and the value texts. It reads the node and not the widgets.
        for (const microprocessor_property_selector_item& item : node.items)
            s += text_of(item.label) + "=" + std::string(item.value.text()) + ";";
        return s;
    }

    c_microprocessor_component_property_selector node;
    selector_ui* editor = nullptr;
};

} // namespace

TEST_F(property_selector_editor, add_select_edit_and_remove_items)
{
    ASSERT_NE(editor, nullptr);
    // The list is empty, so index 0 names no item and the editor shows its text for no selection.
    EXPECT_EQ(text_of(editor->current_text->text), "#418");
    for (int i = 0; i < 3; ++i)
        click(*editor->add_button);
    EXPECT_EQ(labels(), "option 1=0;option 2=0;option 3=0;");
    ASSERT_EQ(editor->rows.size(), 3u);
    // Nothing was clicked to select it: the index was 0 from the start, and the first item added
    // now answers to it.
    EXPECT_EQ(text_of(editor->current_text->text), "option 1 (0)");
    EXPECT_TRUE(editor->rows.get(0)->check->checked);
    EXPECT_GT(editor->height, editor->list->height);

    // Value texts: a number keeps its text; anything but "1234567890+-." gives 0 and "0".
    editor->rows.get(1)->value_box->content->set_text(ui.ctx, mm_string("-2.5"));
    // The "e" is not among the allowed characters, so "1e5" becomes 0 and is not read as 100000.
    editor->rows.get(2)->value_box->content->set_text(ui.ctx, mm_string("1e5"));
    editor->rows.get(2)->label_box->content->set_text(ui.ctx, mm_string("far"));
    // The boxes were changed directly; this frame is what carries their texts into the node's
    // items.
    frame();
    EXPECT_EQ(node.items.at(1)->value.value, -2.5f);
    EXPECT_EQ(labels(), "option 1=0;option 2=-2.5;far=0;");

    click(*editor->rows.get(1)->check);
    EXPECT_EQ(node.selected_index, 1u);
    EXPECT_FALSE(editor->rows.get(0)->check->checked);
    EXPECT_EQ(text_of(editor->current_text->text), "option 2 (-2.5)");

    // Removing the selected item selects the first; its row goes at the commit.
    click(*editor->rows.get(1)->remove_button);
    EXPECT_EQ(node.selected_index, 0u);
    // Rows are numbered anew after a removal, so row 1 is now the item called "far", and row
    // pointers fetched earlier must not be reused.
    ASSERT_EQ(editor->rows.size(), 2u);
    EXPECT_EQ(labels(), "option 1=0;far=0;");
    EXPECT_EQ(text_of(editor->current_text->text), "option 1 (0)");

    // Removing an item above the selection moves the selection on to the next item.
    node.selected_index = 1;
    // The index was set on the node behind the editor's back; the frame lets the editor catch up
    // before the next click.
    frame();
    click(*editor->rows.get(0)->remove_button);
    EXPECT_EQ(labels(), "far=0;");
    // Index 1 was selected out of two items. With one item left that index is past the end, so the
    // text is the same as for an empty list.
    EXPECT_EQ(text_of(editor->current_text->text), "#418");

    click(*editor->rows.get(0)->remove_button);
    EXPECT_TRUE(node.items.empty());
    EXPECT_EQ(node.selected_index, 0u);
    EXPECT_TRUE(editor->rows.empty());
}

namespace
{

class property_node_rows : public properties_builder_test
{
protected:
    // Gives the row added most recently, or null if it is of another type. The builder is not
    // cleared between nodes here, so it has to be called right after the row is added.
    template <class row_t>
    row_t* last() const
    {
        return dynamic_cast<row_t*>(*builder.rows.back());
    }
};

} // namespace

TEST_F(property_node_rows, block_rows_bind_the_values_and_node_panels_their_settings)
{
    c_microprocessor_component_property_slider slider;
    slider.min = c_editable_float::construct_from_value(10.0f);
    slider.max = c_editable_float::construct_from_value(0.0f);
    slider.rounding = c_editable_float::construct_from_value(0.5f);
    ASSERT_TRUE(microprocessor_add_property_block_row(slider, ui.ctx, builder));
    auto* slider_row = last<c_ui_properties_element_slider_display_f32>();
    ASSERT_NE(slider_row, nullptr);
    // The node has min 10 and max 0, but the widget gets the smaller as its minimum, so the row
    // runs from 0 to 10.
    EXPECT_EQ(slider_row->min, 0.0f);
    EXPECT_EQ(slider_row->max, 10.0f);
    EXPECT_EQ(slider_row->step, 0.5f);
    // The row points at the node's own value instead of a copy, so the slider node must live as
    // long as the row is in use.
    EXPECT_EQ(slider_row->bound, &slider.value);

    c_microprocessor_component_property_selector dropdown;
    const uint32_t rows_before = builder.rows.size();
    // A dropdown without items has nothing to offer: the call returns false and must not leave a
    // half-made row behind.
    EXPECT_FALSE(microprocessor_add_property_block_row(dropdown, ui.ctx, builder));
    EXPECT_EQ(builder.rows.size(), rows_before);
    dropdown.add_item();
    dropdown.add_item();
    dropdown.selected_index = 1;
    ASSERT_TRUE(microprocessor_add_property_block_row(dropdown, ui.ctx, builder));
    ASSERT_NE(last<c_ui_properties_element_dropdown_list<uint32_t>>(), nullptr);
    EXPECT_EQ(last<c_ui_properties_element_dropdown_list<uint32_t>>()->picker->get_value(), 1u);

    // The block offers the off label first, the node's own panel "on" first.
    c_microprocessor_component_property_toggle toggle;
    ASSERT_TRUE(microprocessor_add_property_block_row(toggle, ui.ctx, builder));
    // A reference into the row itself; it stays good because later rows are added without clearing
    // the builder.
    const mm_queue<bool>& block_values = last<c_ui_properties_element_selector<bool>>()->picker->values;
    ASSERT_EQ(block_values.size(), 2u);
    EXPECT_FALSE(block_values.get(0));
    toggle.populate_properties(ui.ctx, builder);
    // The value order is the reverse of the block's, so an option's index means opposite things in
    // the two rows; compare values, not positions.
    const mm_queue<bool>& panel_values = last<c_ui_properties_element_selector<bool>>()->picker->values;
    ASSERT_EQ(panel_values.size(), 2u);
    EXPECT_TRUE(panel_values.get(0));

    // A display mode outside the three shows the first option.
    c_microprocessor_component_property_output_number output;
    output.mode = c_microprocessor_component_property_output_number::e_mode(9);
    output.populate_properties(ui.ctx, builder);
    using mode_t = c_microprocessor_component_property_output_number::e_mode;
    auto* display = last<c_ui_properties_element_selector<mode_t>>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->picker->values.size(), 3u);
    // Only the widget is checked: 9 matches none of its three values, so it stands on its first
    // option, mode_always.
    EXPECT_EQ(display->picker->get_value(), c_microprocessor_component_property_output_number::mode_always);

    c_microprocessor_component_lua_script script;
    script.populate_properties(ui.ctx, builder);
    auto* button = last<c_ui_properties_element_text_icon_button>();
    ASSERT_NE(button, nullptr);
    // The script node offers a button in place of an editable value; the button is tied to its
    // action by this command number alone.
    EXPECT_EQ(button->command, 136u);
    EXPECT_EQ(text_of(button->icon_sprite), "lua");
    EXPECT_EQ(text_of(button->text), "Edit Script");
    // The script node populates its own panel but is no property for a block, so the call answers
    // false.
    EXPECT_FALSE(microprocessor_add_property_block_row(script, ui.ctx, builder));
}
