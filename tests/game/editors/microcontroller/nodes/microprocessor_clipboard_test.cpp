/*
 * Drives copy (133), paste (134), cut (135), undo (131) and redo (132) through the editor's
 * command handler and inspects the design that results. The tests start from the same small graph,
 * select part of it and then check ids, positions and links after the commands. A link is looked
 * at in two forms, the source id stored in an input and the resolved pointer to the output,
 * because undo and redo have to restore both.
 */
#include "game/editors/microcontroller/commands/microcontroller_ui_commands.h"

#include "support/microprocessor_logic_view_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class microprocessor_clipboard : public microprocessor_logic_view_test
{
protected:
    // Fails the test if the handler does not recognise the code, so a command that is ignored
    // cannot pass for one that had nothing to do.
    void command(uint32_t code)
    {
        ASSERT_TRUE(microcontroller_handle_ui_command(sub_editor, platform(), data.persistent, code));
    }

    // The source of input `input` of the node with this id; 0 when unwired or gone.
    uint32_t source_of(uint32_t id, uint32_t input)
    {
        // Looks the node up by id on each call, so it can be used after a cut, an undo or a redo
        // has replaced the node behind that id.
        const c_microprocessor_component_base* node = sub_editor.definition.find_node(id);
        return node != nullptr ? node->inputs.get(input)->component_id : 0;
    }

    // In selection order, which after a paste is the order of the pasted nodes.
    std::vector<uint32_t> selected_ids() const
    {
        std::vector<uint32_t> ids;
        for (const selection_entry& entry : sub_editor.selection)
            ids.push_back(entry.node->id);
        return ids;
    }

    // A constant feeding input 0 of an adder, and a constant left behind on its input 1.
    void build_pair()
    {
        first = add_node(node_constant_number, {0.0f, 0.0f});
        second = add_node(node_add, {2.0f, 1.0f});
        outside = add_node(node_constant_number, {-2.0f, -2.0f});
        wire(*first, 0, *second, 0);
        wire(*outside, 0, *second, 1);
        // Kind 1 marks a node and kind 2 a bridge. The third node stays unselected, so the pair
        // has one link inside the selection and one coming from outside it.
        sub_editor.selection.push_back({1, first});
        sub_editor.selection.push_back({1, second});
    }

    // Set by build_pair and not refreshed afterwards; a test that cuts these nodes saves their ids
    // first and goes by those.
    c_microprocessor_component_base* first = nullptr;
    c_microprocessor_component_base* second = nullptr;
    c_microprocessor_component_base* outside = nullptr;
};

TEST_F(microprocessor_clipboard, two_pastes_give_two_linked_pairs_with_fresh_ids_centred_on_the_view)
{
    c_microprocessor_editor& e = sub_editor;
    build_pair();
    const uint32_t kept_first = first->id;
    command(133);
    ASSERT_EQ(e.clipboard_nodes.size(), 2u);
    // The copy keeps its node where it is: only the clipboard has one.
    EXPECT_EQ(e.clipboard_links.size(), 1u);
    // Of the adder's two wires only the one from the other copied node is taken along; the one
    // from the unselected constant is dropped.
    EXPECT_EQ(e.clipboard_links.get(0).outside, 0);

    // Off the grid on purpose: 0.3 and -0.2 go to the nearest quarter, 0.25 and -0.25.
    e.camera_position = {0.3f, -0.2f};
    command(134);
    command(134);
    ASSERT_EQ(e.definition.group.nodes.size(), 7u);
    // The counter stood at 3: the pastes take 4 and 5, then 6 and 7.
    EXPECT_EQ(selected_ids(), (std::vector<uint32_t>{6, 7}));
    // In each pasted pair the constant has the lower id and the adder the next one: 4 feeds 5, 6
    // feeds 7. Input 1 stays unwired.
    for (uint32_t pair : {4u, 6u})
    {
        EXPECT_EQ(source_of(pair + 1, 0), pair);
        EXPECT_EQ(source_of(pair + 1, 1), 0u);
    }
    // The pair spans (0, 0) to (2, 1); its centre goes to the origin (0.25, -0.25).
    const c_microprocessor_component_base* pasted = e.definition.find_node(6);
    // The centre of the pair is (1, 0.5), so the constant lands at 0 - 1 + 0.25 = -0.75 in x and 0
    // - 0.5 - 0.25 = -0.75 in y.
    EXPECT_FLOAT_EQ(pasted->pos.x, -1.0f + 0.25f);
    EXPECT_FLOAT_EQ(pasted->pos.y, -0.5f - 0.25f);
    EXPECT_EQ(first->id, kept_first);
    EXPECT_EQ(source_of(second->id, 1), outside->id);

    // One undo takes back the whole second paste, both nodes and the link between them.
    command(131);
    EXPECT_EQ(e.definition.find_node(6), nullptr);
    EXPECT_EQ(e.definition.find_node(7), nullptr);
    EXPECT_TRUE(e.selection.empty());
    command(132);
    ASSERT_NE(e.definition.find_node(6), nullptr);
    ASSERT_NE(e.definition.find_node(7), nullptr);
    // Linked as pasted, though undoing removed the source first.
    EXPECT_EQ(source_of(7, 0), 6u);
    // The stored id alone is not enough: the input must also point at the output of the node that
    // redo brought back.
    EXPECT_EQ(e.definition.find_node(7)->inputs.get(0)->get_link(), e.definition.find_node(6)->outputs.get(0));
}

TEST_F(microprocessor_clipboard, a_cut_undone_brings_the_nodes_back_with_their_ids_and_outside_links)
{
    c_microprocessor_editor& e = sub_editor;
    build_pair();
    // Reads the adder from outside the selection, so the cut has links to break and restore in
    // both directions.
    c_microprocessor_component_base* reader = add_node(node_add, {4.0f, 0.0f});
    wire(*second, 0, *reader, 0);
    const uint32_t first_id = first->id;
    const uint32_t second_id = second->id;
    command(135);
    EXPECT_EQ(e.definition.find_node(first_id), nullptr);
    EXPECT_EQ(e.definition.find_node(second_id), nullptr);
    EXPECT_TRUE(e.selection.empty());
    EXPECT_EQ(reader->inputs.get(0)->component_id, 0u);
    ASSERT_EQ(e.clipboard_nodes.size(), 2u);

    command(131);
    ASSERT_NE(e.definition.find_node(first_id), nullptr);
    EXPECT_EQ(source_of(second_id, 0), first_id);
    EXPECT_EQ(source_of(second_id, 1), outside->id);
    EXPECT_EQ(reader->inputs.get(0)->component_id, second_id);
    EXPECT_EQ(reader->inputs.get(0)->get_link(), e.definition.find_node(second_id)->outputs.get(0));
}

TEST_F(microprocessor_clipboard, bridges_stay_behind_and_a_paste_after_a_new_design_keeps_its_inner_link)
{
    c_microprocessor_editor& e = sub_editor;
    build_pair();
    e.definition.add_io_node();
    e.definition.resolve_links();
    ASSERT_EQ(e.definition.group.bridges.size(), 1u);
    // Three entries are selected now, and the copy below takes two.
    e.selection.push_back({2, e.definition.group.bridges.get(0)});
    command(133);
    EXPECT_EQ(e.clipboard_nodes.size(), 2u);

    // Only bridges selected: nothing to copy, cut or record.
    e.selection.clear();
    e.selection.push_back({2, e.definition.group.bridges.get(0)});
    command(135);
    EXPECT_EQ(e.definition.group.bridges.size(), 1u);
    EXPECT_TRUE(e.history.empty());
    // The cut found nothing it could take, yet it emptied the clipboard of the two nodes copied
    // before.
    EXPECT_EQ(e.clipboard_nodes.size(), 0u);

    e.selection.clear();
    e.selection.push_back({1, first});
    e.selection.push_back({1, second});
    command(133);
    // The clipboard has to outlive the design it was copied from.
    e.clear_design();
    command(134);
    ASSERT_EQ(e.definition.group.nodes.size(), 2u);
    const c_microprocessor_component_base* adder = e.definition.group.nodes.get(1);
    // Nodes are found by their place in the list, as the ids after a new design are not the point
    // here; the link must name whatever id the constant received.
    EXPECT_EQ(adder->inputs.get(0)->component_id, e.definition.group.nodes.get(0)->id);
    EXPECT_EQ(adder->inputs.get(1)->component_id, 0u);
    // Just the paste is recorded.
    EXPECT_EQ(e.history.size(), 1u);
}

}
