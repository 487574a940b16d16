/*
 * Checks that undo and redo of placements, deletions and relinks bring the design back exactly,
 * and that damaged or outdated records do no harm to the rest. history_cursor counts the actions
 * currently applied: undo lowers it, redo raises it, and a new action first drops those beyond it.
 * Removed nodes are kept as serialised snapshots and rebuilt from them, so the tests look a node
 * up again by id or index after an undo or redo. add_node and wire change the design without
 * recording, which keeps the expected action counts small.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_constant_number.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"

#include "support/microprocessor_logic_view_fixture.h"

#include "engine/foundation/serialise/mm_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using microprocessor_logic_history = microprocessor_logic_view_test;

TEST_F(microprocessor_logic_history, a_placement_after_undos_drops_the_undone_actions)
{
    c_microprocessor_editor& e = sub_editor;
    // Shift keeps the type chosen across the three clicks, giving three separate actions.
    key(key_left_shift);
    e.set_placing_type(type(node_add));
    for (float x : {-2.0f, 0.0f, 1.5f})
        click({x + 0.3f, 0.3f});
    key(key_left_shift, false);
    ASSERT_EQ(e.definition.group.nodes.size(), 3u);
    e.undo();
    e.undo();
    EXPECT_EQ(e.definition.group.nodes.size(), 1u);
    // The type is still chosen after shift is let go, so this click places once more. Of three
    // actions one was still applied; the two undone ones are dropped and this one is added,
    // leaving size and cursor at 2.
    click({-2.0f, -1.2f});

    EXPECT_EQ(e.history.size(), 2u);
    EXPECT_EQ(e.history_cursor, 2u);
    EXPECT_EQ(e.definition.group.nodes.size(), 2u);
    // With the cursor at the end there is nothing to redo, and the call must change nothing.
    e.redo();
    EXPECT_EQ(e.history_cursor, 2u);
    EXPECT_EQ(e.definition.group.nodes.size(), 2u);
}

TEST_F(microprocessor_logic_history, undo_then_redo_of_a_placement_gives_the_same_node_back)
{
    c_microprocessor_editor& e = sub_editor;
    e.set_placing_type(type(node_constant_number));
    click({1.3f, -0.6f});
    ASSERT_EQ(e.definition.group.nodes.size(), 1u);
    auto* placed = static_cast<c_microprocessor_component_constant_number*>(e.definition.group.nodes.get(0));
    // Id and position are copied out before the undo takes the node out of the group; the later
    // checks read the node fetched anew.
    const uint32_t id = placed->id;
    const mm_vec2 pos = placed->pos;
    // A value set after placing is what the node holds when its placement is undone.
    placed->value = c_editable_float::construct_from_value(42.5f);

    e.undo();
    EXPECT_EQ(e.definition.group.nodes.size(), 0u);
    // The value 42.5 can only come back if the snapshot is taken when the placement is undone, not
    // when it is made.
    e.redo();
    ASSERT_EQ(e.definition.group.nodes.size(), 1u);
    auto* back = static_cast<c_microprocessor_component_constant_number*>(e.definition.group.nodes.get(0));
    EXPECT_EQ(back->get_type(), node_constant_number);
    EXPECT_EQ(back->id, id);
    EXPECT_EQ(back->pos.x, pos.x);
    EXPECT_EQ(back->pos.y, pos.y);
    EXPECT_EQ(back->value.value, 42.5f);
}

TEST_F(microprocessor_logic_history, deleting_a_node_and_undoing_restores_every_link_it_fed)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* source = add_node(node_constant_number, {0.0f, 0.0f});
    c_microprocessor_component_base* adder = add_node(node_add, {2.0f, 0.0f});
    const uint32_t source_id = source->id;
    // One output feeds both inputs, so the delete has to record two links, not just the first it
    // finds.
    wire(*source, 0, *adder, 0);
    wire(*source, 0, *adder, 1);

    e.focused_node = {1, source};
    key(key_delete);
    ASSERT_EQ(e.definition.find_node(source_id), nullptr);
    EXPECT_EQ(adder->inputs.get(0)->component_id, 0u);
    EXPECT_EQ(adder->inputs.get(1)->component_id, 0u);
    EXPECT_EQ(e.focused_node.kind, 0);

    e.undo();
    c_microprocessor_component_base* back = e.definition.find_node(source_id);
    ASSERT_NE(back, nullptr);
    for (uint32_t i : {0u, 1u})
    {
        EXPECT_EQ(adder->inputs.get(i)->component_id, source_id);
        // The id alone is not enough: each input's pointer must lead to the rebuilt node's output.
        EXPECT_EQ(adder->inputs.get(i)->get_link(), back->outputs.get(0));
    }
    e.redo();
    EXPECT_EQ(e.definition.find_node(source_id), nullptr);
    EXPECT_EQ(adder->inputs.get(1)->component_id, 0u);
}

TEST_F(microprocessor_logic_history, a_relink_undoes_to_the_old_wire_and_redoes_the_new)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* old_source = add_node(node_constant_number, {0.0f, 1.0f});
    c_microprocessor_component_base* new_source = add_node(node_constant_number, {0.0f, -1.0f});
    c_microprocessor_component_base* adder = add_node(node_add, {2.0f, 0.0f});
    // Wired without an action, so the drag below is the only one. Replacing a wire counts as a
    // single action that knows both the old and the new source.
    wire(*old_source, 0, *adder, 0);

    drag(output_point(*new_source, 0), input_point(*adder, 0));
    ASSERT_EQ(adder->inputs.get(0)->component_id, new_source->id);
    ASSERT_EQ(e.history.size(), 1u);

    e.undo();
    EXPECT_EQ(adder->inputs.get(0)->component_id, old_source->id);
    EXPECT_EQ(adder->inputs.get(0)->get_link(), old_source->outputs.get(0));
    e.redo();
    EXPECT_EQ(adder->inputs.get(0)->component_id, new_source->id);
    EXPECT_EQ(adder->inputs.get(0)->get_link(), new_source->outputs.get(0));
}

TEST_F(microprocessor_logic_history, deleting_only_bridges_leaves_no_action_but_forgets_the_redoable_ones)
{
    c_microprocessor_editor& e = sub_editor;
    // Adds a block port, whose bridge is the thing to be selected. Bridges belong to the design's
    // ports and outlast a Delete in the logic view.
    e.definition.add_io_node();
    e.definition.resolve_links();
    e.set_placing_type(type(node_add));
    click({0.3f, 0.3f});
    // Leaves one action with the cursor at 0, so it could still be redone.
    e.undo();
    ASSERT_EQ(e.history.size(), 1u);
    ASSERT_EQ(e.history_cursor, 0u);

    // Kind 2 marks a bridge, where kind 1 marks a node. The selection and box_selecting are set by
    // hand to the state a finished box selection leaves.
    e.selection.push_back({2, e.definition.group.bridges.get(0)});
    e.box_selecting = 1;
    key(key_delete);

    // Delete drops the redoable action before it finds that there is nothing to remove, so the
    // history ends empty while the bridge stays.
    EXPECT_EQ(e.history.size(), 0u);
    EXPECT_EQ(e.history_cursor, 0u);
    EXPECT_EQ(e.definition.group.bridges.size(), 1u);
    EXPECT_EQ(e.selection.size(), 0u);
}

TEST_F(microprocessor_logic_history, a_placed_node_skips_ids_the_design_already_has)
{
    c_microprocessor_editor& e = sub_editor;
    for (float x : {-2.0f, 0.0f, 1.5f})
        add_node(node_not, {x, 1.0f});
    // As read from a file whose counter lags its nodes.
    e.definition.id_counter = 1;
    e.set_placing_type(type(node_not));
    click({-1.7f, -1.2f});
    ASSERT_EQ(e.definition.group.nodes.size(), 4u);
    // The counter restarts at 1 with three nodes present; the new node must pass over the ids in
    // use and get 4.
    EXPECT_EQ(e.definition.group.nodes.get(3)->id, 4u);
}

TEST_F(microprocessor_logic_history, a_large_lua_script_survives_delete_and_undo)
{
    c_microprocessor_editor& e = sub_editor;
    auto* lua = static_cast<c_microprocessor_component_lua_script*>(add_node(node_lua, {0.0f, 0.0f}));
    std::string script;
    // Numbered lines make each part of the text different, so a lost or shifted piece shows up in
    // the comparison. The loop stops once the script reaches 102400 bytes.
    for (uint32_t i = 0; script.size() < 100 * 1024; ++i)
        script += "-- line " + std::to_string(i) + " of a long script\n";
    lua->script = mm_string(script.c_str());
    const uint32_t id = lua->id;
    // The document's string fields keep this much of a text; the snapshot must keep all of that.
    const std::string kept = script.substr(0, mm_stream::max_string_bytes);

    e.focused_node = {1, lua};
    key(key_delete);
    ASSERT_EQ(e.definition.find_node(id), nullptr);
    e.undo();
    auto* back = static_cast<c_microprocessor_component_lua_script*>(e.definition.find_node(id));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->get_type(), node_lua);
    EXPECT_EQ(back->script.length, kept.size());
    // Compared inside EXPECT_TRUE so that a failure does not print the whole script twice.
    EXPECT_TRUE(std::string(back->script.c_str()) == kept);

    // Redo and undo again go through the same snapshot once more.
    e.redo();
    e.undo();
    back = static_cast<c_microprocessor_component_lua_script*>(e.definition.find_node(id));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(std::string(back->script.c_str()) == kept);
}

TEST_F(microprocessor_logic_history, stale_records_are_skipped_and_the_rest_applies)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* a = add_node(node_not, {0.0f, 0.0f});
    c_microprocessor_component_base* b = add_node(node_not, {2.0f, 0.0f});
    // Built by hand, since a gesture could not record links to ports or nodes that do not exist.
    // The arguments of add_link are the input's node id and index, then the source's node id and
    // index.
    auto* action = new c_microprocessor_editor_action(c_microprocessor_editor::undo_relink,
                                                      c_microprocessor_editor::redo_relink, &e);
    action->add_link(b->id, 5, a->id, 0);   // no such input
    action->add_link(b->id, 0, a->id, 9);   // no such output
    action->add_link(b->id, 0, 999, 0);     // no such source
    // The valid link comes last, so stopping at the first bad record would leave the input
    // unwired.
    action->add_link(b->id, 0, a->id, 0);
    e.history_push(action);
    // A pushed action counts as applied, so it must be undone before redo can run it.
    e.undo();
    e.redo();
    EXPECT_EQ(b->inputs.get(0)->component_id, a->id);
    EXPECT_EQ(b->inputs.get(0)->get_link(), a->outputs.get(0));
}

TEST_F(microprocessor_logic_history, a_snapshot_that_does_not_read_back_whole_recreates_nothing)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* lua = add_node(node_lua, {0.0f, 0.0f});
    const uint32_t id = lua->id;
    e.focused_node = {1, lua};
    key(key_delete);
    ASSERT_EQ(e.history.size(), 1u);
    microprocessor_node_snapshot* record = e.history.get(0)->snapshots.get(0);
    // Cut short: the script's length promises more bytes than there are.
    record->bytes.resize_keeping_contents(record->bytes.size / 2);
    e.undo();
    EXPECT_EQ(e.definition.find_node(id), nullptr);
}

} // namespace
