/*
 * Checks what happens to the rest of the logic editor when an IO node is added, changed or
 * deleted, and when a node gets the focus. An IO node owns a bridge in the logic graph, and its
 * component_id is the tie between the two. Commands 107 to 110 go through the same handler as the
 * buttons, and 108 to 110 act on the entry stored in logic_entry. Since they can remove a bridge,
 * the tests follow the places that may still refer to it: the wires, the selection, the port picks
 * and the history.
 */
#include "engine/ui/elements/mm_ui_element_button_push.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_selection_toolbar.h"
#include "game/editors/microcontroller/commands/microcontroller_ui_commands.h"
#include "game/editors/microcontroller/e_microprocessor_editor_page.h"

#include "support/microprocessor_logic_view_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class microprocessor_logic_nodes : public microprocessor_logic_view_test
{
protected:
    void command(uint32_t code)
    {
        ASSERT_TRUE(microcontroller_handle_ui_command(sub_editor, platform(), data.persistent, code));
    }

    // The design view's list says which entry was clicked and what its lists show.
    void choose(const microprocessor_io_node& io_node, int32_t data_type, int32_t mode)
    {
        // Only records the choice. Nothing in the design changes until command 108, 109 or 110
        // reads the entry, and the entry stays set for later commands.
        sub_editor.logic_entry = {io_node.id, data_type, mode, 1};
    }

    // An input on/off IO node (command 107) whose bridge feeds a NOT node; one placement
    // in the history.
    microprocessor_io_node& io_with_reader()
    {
        command(107);
        microprocessor_io_node& io_node = *sub_editor.definition.nodes.get(0);
        reader = add_node(node_not, {3.0f, 0.0f});
        wire(*bridge_of(io_node), 0, *reader, 0);
        // Nodes and wires added by the fixture's helpers leave no trace in the history, so one
        // adder is placed by a click to give it an entry. Placing is switched off again, or later
        // clicks would add more nodes.
        sub_editor.set_placing_type(type(node_add));
        click({-2.0f, -1.2f});
        sub_editor.set_placing_type(nullptr);
        return io_node;
    }

    c_microprocessor_component_base* bridge_of(const microprocessor_io_node& io_node)
    {
        // Looked up through the id each time, because a change of type or direction gives the IO
        // node another bridge.
        return sub_editor.definition.find_node(io_node.component_id);
    }

    c_microprocessor_component_base* reader = nullptr;
};

TEST_F(microprocessor_logic_nodes, add_gives_an_input_with_its_text_and_a_bridge)
{
    command(107);
    ASSERT_EQ(sub_editor.definition.nodes.size(), 1u);
    const microprocessor_io_node& io_node = *sub_editor.definition.nodes.get(0);
    EXPECT_EQ(std::string(io_node.node.label.c_str()), "Input");
    EXPECT_EQ(std::string(io_node.node.description.c_str()), "The input signal to be processed.");
    // The id must be set and must lead to a node in the graph; 0 would mean that the IO node has
    // no bridge.
    ASSERT_NE(io_node.component_id, 0u);
    const c_microprocessor_component_base* bridge = sub_editor.definition.find_node(io_node.component_id);
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->is_bridge());
}

TEST_F(microprocessor_logic_nodes, a_new_data_type_rebuilds_the_bridge_and_any_choice_forgets_the_history)
{
    c_microprocessor_editor& e = sub_editor;
    microprocessor_io_node& io_node = io_with_reader();
    // The id is kept, not the pointer, as the bridge itself is about to be deleted.
    const uint32_t old_bridge = io_node.component_id;
    ASSERT_EQ(e.history.size(), 1u);

    choose(io_node, 1, io_node.node.mode);
    command(109);
    EXPECT_EQ(io_node.node.type, 1);
    EXPECT_NE(io_node.component_id, old_bridge);
    EXPECT_EQ(e.definition.find_node(old_bridge), nullptr);
    ASSERT_NE(bridge_of(io_node), nullptr);
    // The wire goes with the old bridge: the reader's input is unwired and is not moved over to
    // the new bridge.
    EXPECT_EQ(reader->inputs.get(0)->component_id, 0u);
    EXPECT_TRUE(e.history.empty());
    // The cursor has to return to 0 with the emptied history; left at 1 it would stand past the
    // end.
    EXPECT_EQ(e.history_cursor, 0u);

    // The same type again: the bridge stays, the history still goes.
    const uint32_t kept = io_node.component_id;
    // Another placement, so that there is a history to forget again.
    e.set_placing_type(type(node_add));
    click({-2.0f, 1.2f});
    ASSERT_FALSE(e.history.empty());
    // logic_entry still holds type 1 from the choice above, which makes this a choice of the type
    // the node already has.
    command(109);
    EXPECT_EQ(io_node.component_id, kept);
    EXPECT_TRUE(e.history.empty());
    EXPECT_EQ(e.history_cursor, 0u);

    // The direction likewise.
    choose(io_node, 1, 0);
    // Command 110 applies the entry's direction as 109 applies its type. Going to 0 is a real
    // change here, so the bridge is rebuilt and its id differs from the kept one.
    command(110);
    EXPECT_EQ(io_node.node.mode, 0);
    EXPECT_NE(io_node.component_id, kept);
}

TEST_F(microprocessor_logic_nodes, deleting_drops_the_bridge_from_the_kept_selection_and_the_port_pick)
{
    c_microprocessor_editor& e = sub_editor;
    microprocessor_io_node& io_node = io_with_reader();
    c_microprocessor_component_base* bridge = bridge_of(io_node);
    const uint32_t bridge_id = bridge->id;
    const mm_vec2 where = bridge->pos;
    // The bridge is entered by hand in the places that hold on to a node, the selection, the
    // hovered port and the link being dragged, so that each would keep a pointer to it if deletion
    // missed one.
    e.selection.push_back({2, bridge});
    e.selection.push_back({1, reader});
    e.box_selecting = 1;
    e.hovered_port = {2, &io_node.node, bridge->outputs.get(0), 0, bridge, bridge_id, 0, 0};
    e.link_drag = e.hovered_port;

    // No entry clicked yet: nothing to delete.
    command(108);
    // The command counts as handled even so; it just leaves the design alone.
    ASSERT_EQ(e.definition.nodes.size(), 1u);
    choose(io_node, 0, 1);
    command(108);
    EXPECT_TRUE(e.definition.nodes.empty());
    EXPECT_EQ(e.definition.find_node(bridge_id), nullptr);
    EXPECT_EQ(reader->inputs.get(0)->component_id, 0u);
    // Only the bridge's entry leaves the selection; the reader stays selected although its wire
    // was cut.
    ASSERT_EQ(e.selection.size(), 1u);
    EXPECT_EQ(e.selection.get(0).node, reader);
    // Kind 0 means that no port is picked.
    EXPECT_EQ(e.hovered_port.kind, 0);
    EXPECT_EQ(e.link_drag.kind, 0);

    // What the picks would have named is gone: these must not reach it.
    command(133);
    EXPECT_EQ(e.clipboard_nodes.size(), 1u);
    const uint32_t reader_id = reader->id;
    tap(key_delete);
    EXPECT_EQ(e.definition.find_node(reader_id), nullptr);
    // No result is expected of this drag. It runs over the spot where the bridge was, where a
    // leftover pick would lead to the deleted node.
    drag(where, {where.x + 1.0f, where.y});
}

// The headings the property drawer holds, in order.
void collect_headings(const mm_ui_element& element, std::vector<std::string>& out)
{
    // Two separate tests and not an either-or, since an element may be a heading and a container
    // at once. Walking depth first, and a parent before its children, gives the order in which the
    // drawer holds them.
    if (const auto* heading = dynamic_cast<const c_ui_element_heading*>(&element))
        out.push_back(heading->title.c_str());
    if (const auto* composite = dynamic_cast<const mm_ui_element_composite*>(&element))
        for (const mm_ui_element* child : composite->children)
            collect_headings(*child, out);
}

TEST_F(microprocessor_logic_nodes, focus_fills_the_drawer_and_the_bar_by_the_kind_of_node)
{
    c_microprocessor_editor& e = sub_editor;
    c_ui_microprocessor_editor_interface& root = *e.interface;
    c_ui_vehicle_editor_microprocessor_selection_toolbar& bar = *root.selection_toolbar;
    c_microprocessor_component_base* constant = add_node(node_constant_number, {0.0f, 0.0f});
    c_microprocessor_component_base* adder = add_node(node_add, {2.0f, 0.0f});
    e.definition.add_io_node();
    e.definition.resolve_links();
    c_microprocessor_component_base* bridge = e.definition.group.bridges.get(0);
    // Reads the drawer afresh at each call, because each focus change refills it.
    const auto headings = [&] {
        std::vector<std::string> out;
        collect_headings(*e.properties.drawer, out);
        return out;
    };

    e.focus_node({1, constant});
    // Focusing a node in the logic view also switches the page, which is what brings up the
    // selection bar's buttons.
    EXPECT_EQ(root.page, microprocessor_page_logic_focused);
    EXPECT_EQ(headings(), (std::vector<std::string>{"CONSTANT NUMBER"}));
    EXPECT_FALSE(e.properties.rows.empty());
    EXPECT_EQ(bar.delete_button->enabled, 1);
    EXPECT_EQ(bar.properties_button->enabled, 1);
    EXPECT_EQ(e.properties.drawer->shown, 1);

    // Nothing to set on an adder: no Properties, and the drawer stays in.
    ASSERT_FALSE(adder->has_properties());
    e.focus_node({1, adder});
    EXPECT_EQ(bar.delete_button->enabled, 1);
    EXPECT_EQ(bar.properties_button->enabled, 0);
    EXPECT_EQ(e.properties.drawer->shown, 0);
    // The heading is filled in although the drawer stays hidden, so the content and the visibility
    // are checked apart.
    EXPECT_EQ(headings(), (std::vector<std::string>{"ADD"}));

    e.focus_node({2, bridge});
    EXPECT_TRUE(headings().empty());
    // A bridge cannot be deleted from here; it goes with its IO node.
    EXPECT_EQ(bar.delete_button->enabled, 0);

    // An empty pick takes the focus away and returns to the plain logic page.
    e.focus_node({});
    EXPECT_EQ(root.page, microprocessor_page_logic);
    EXPECT_TRUE(headings().empty());
    EXPECT_EQ(e.properties.drawer->shown, 0);

    // Outside the logic view the page is the view's own.
    e.set_view(c_microprocessor_editor::view_design);
    e.focus_node({1, constant});
    EXPECT_EQ(root.page, microprocessor_page_design);
    // The drawer is still filled in the design view; just the page is left as it is.
    EXPECT_EQ(headings(), (std::vector<std::string>{"CONSTANT NUMBER"}));
}

}
