/*
 * Drives the logic view's mouse and keyboard gestures and checks what each leaves in the editor:
 * nodes, wires, selection, camera and history. Tests place nodes with add_node, which records no
 * action, then press, drag or click at points taken from centre_of, output_point and input_point,
 * and read the result from sub_editor. In the focus, drag and link states a kind of 0 means
 * nothing is held. History counts matter throughout, since one gesture must end up as one undoable
 * action.
 */
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"

#include "support/microprocessor_logic_view_fixture.h"

#include <gtest/gtest.h>

namespace
{

using microprocessor_logic_gestures = microprocessor_logic_view_test;

// A grab point clear of the ports, which sit on the node's side edges: a node at (0, 0) one unit
// wide gives (0.5, 0.2), half a unit from either side.
mm_vec2 centre_of(const c_microprocessor_component_base& node)
{
    return {node.pos.x + 0.5f, node.pos.y + 0.2f};
}

TEST_F(microprocessor_logic_gestures, a_click_focuses_and_a_short_drag_records_one_move)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* node = add_node(node_add, {0.0f, 0.0f});

    click(centre_of(*node));
    EXPECT_EQ(e.focused_node.node, node);
    EXPECT_EQ(e.history.size(), 0u);

    // 0.02 of travel (screen units; the view is 6 units wide) starts a drag though the
    // snapped place stays the same.
    const mm_vec2 from = centre_of(*node);
    // Two steps of 0.03 make 0.06 in all, enough to count as a drag but rounding back to x = 0 on
    // the grid.
    press(from);
    move_to({from.x + 0.03f, from.y}, true);
    move_to({from.x + 0.06f, from.y}, true);
    release();
    // The drag takes away the focus that the earlier click gave.
    EXPECT_EQ(e.focused_node.kind, 0);
    ASSERT_EQ(e.history.size(), 1u);
    // The move is recorded even though start and end place are equal.
    ASSERT_EQ(e.history.get(0)->moves.size(), 1u);
    EXPECT_EQ(e.history.get(0)->moves.get(0)->node_id, node->id);
    EXPECT_EQ(node->pos.x, 0.0f);
    EXPECT_EQ(e.dragged_node.kind, 0);
}

TEST_F(microprocessor_logic_gestures, a_dragged_node_snaps_and_its_move_undoes_onto_the_grid)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* node = add_node(node_add, {0.0f, 0.0f});
    const mm_vec2 from = centre_of(*node);
    // 0.3 of travel lands on the grid at 0.25; undo and redo then switch between 0 and 0.25, not
    // the raw 0.3.
    drag(from, {from.x + 0.3f, from.y});
    EXPECT_FLOAT_EQ(node->pos.x, 0.25f);
    e.undo();
    EXPECT_FLOAT_EQ(node->pos.x, 0.0f);
    e.redo();
    EXPECT_FLOAT_EQ(node->pos.x, 0.25f);
}

TEST_F(microprocessor_logic_gestures, a_link_dropped_twice_wires_then_unwires_and_both_undo)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* source = add_node(node_constant_number, {0.0f, 0.0f});
    c_microprocessor_component_base* adder = add_node(node_add, {2.0f, 0.0f});
    c_microprocessor_logic_node_input* input = adder->inputs.get(1);

    // The input stores both the source's id and a resolved pointer to its output, so both are
    // checked; an id of 0 means unwired.
    drag(output_point(*source, 0), input_point(*adder, 1));
    EXPECT_EQ(input->component_id, source->id);
    EXPECT_EQ(input->get_link(), source->outputs.get(0));
    EXPECT_EQ(e.link_drag.kind, 0);

    // From the input end this time: the same pair again removes the link.
    drag(input_point(*adder, 1), output_point(*source, 0));
    EXPECT_EQ(input->component_id, 0u);
    EXPECT_EQ(input->get_link(), nullptr);
    // Wiring and unwiring are separate actions: the first undo brings the wire back, the second
    // removes it again.
    ASSERT_EQ(e.history.size(), 2u);

    e.undo();
    EXPECT_EQ(input->component_id, source->id);
    e.undo();
    EXPECT_EQ(input->component_id, 0u);
}

TEST_F(microprocessor_logic_gestures, a_drop_on_a_port_of_the_same_direction_or_another_kind_only_ends_the_drag)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* source = add_node(node_constant_number, {0.0f, 0.0f});
    c_microprocessor_component_base* other = add_node(node_constant_number, {0.0f, -2.0f});
    c_microprocessor_component_base* gate = add_node(node_not, {2.0f, 0.0f});

    // Output onto output fails on direction, and a number output onto the Not gate's input fails
    // on kind. Neither may leave a history entry.
    drag(output_point(*source, 0), output_point(*other, 0));
    drag(output_point(*source, 0), input_point(*gate, 0));
    EXPECT_EQ(gate->inputs.get(0)->component_id, 0u);
    EXPECT_EQ(e.link_drag.kind, 0);
    EXPECT_EQ(e.history.size(), 0u);
}

TEST_F(microprocessor_logic_gestures, with_control_one_output_links_three_inputs_until_control_is_released)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* source = add_node(node_constant_number, {0.0f, 0.0f});
    c_microprocessor_component_base* first = add_node(node_add, {2.0f, 1.0f});
    c_microprocessor_component_base* second = add_node(node_add, {2.0f, -1.0f});

    // Control has to be down before the first drop, or that drop would end the link drag.
    key(key_left_control);
    drag(output_point(*source, 0), input_point(*first, 0));
    // The drag is still live, so a plain click on another input drops a further link from the same
    // output. Each drop is its own action, hence three in the history.
    click(input_point(*first, 1));
    click(input_point(*second, 0));
    for (c_microprocessor_logic_node_input* input : {first->inputs.get(0), first->inputs.get(1), second->inputs.get(0)})
        EXPECT_EQ(input->component_id, source->id);
    EXPECT_EQ(e.history.size(), 3u);
    EXPECT_NE(e.link_drag.kind, 0);

    key(key_left_control, false);
    EXPECT_EQ(e.link_drag.kind, 0);
}

TEST_F(microprocessor_logic_gestures, shift_places_a_node_per_click_and_the_placing_release_selects_nothing)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* existing = add_node(node_add, {0.0f, 0.0f});
    (void)existing;
    key(key_right_shift);
    e.set_placing_type(type(node_not));
    click({1.8f, 0.3f});
    click({1.8f, -1.2f});
    EXPECT_EQ(e.placing_type, type(node_not));
    key(key_right_shift, false);
    // The last click places over the old node: its release focuses nothing.
    click({0.6f, 0.3f});
    EXPECT_EQ(e.placing_type, nullptr);
    // The existing node plus three placements: two with shift held, which keep the type chosen,
    // and the last without it, which clears the type.
    EXPECT_EQ(e.definition.group.nodes.size(), 4u);
    EXPECT_EQ(e.focused_node.kind, 0);
    EXPECT_EQ(e.selection.size(), 0u);
    EXPECT_EQ(e.box_selecting, 0);
}

// Tab opens the chooser with its search box holding the keyboard, not modal: a minus or a
// Delete typed there edits the search, and only once Tab has closed it do they act.
TEST_F(microprocessor_logic_gestures, keys_typed_into_the_choosers_search_box_leave_the_design_alone)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* node = add_node(node_add, {0.0f, 0.0f});
    key(key_tab);
    ASSERT_NE(e.interface->component_chooser->shown, 0);
    ASSERT_EQ(ctx().captured, e.interface->component_chooser->panel->search->content);
    // Puts the node in the selection directly, so a Delete that slipped past the search box would
    // have something to remove.
    e.selection.push_back({1, node});
    key(key_minus);
    key(key_delete);
    EXPECT_EQ(e.zoom_target, 1.0f);
    EXPECT_EQ(e.definition.group.nodes.size(), 1u);

    key(key_tab);
    ASSERT_EQ(e.interface->component_chooser->shown, 0);
    key(key_minus);
    key(key_delete);
    // One minus press adds 0.15 to the zoom target: 1 becomes 1.15.
    EXPECT_FLOAT_EQ(e.zoom_target, 1.15f);
    EXPECT_EQ(e.definition.group.nodes.size(), 0u);
}

TEST_F(microprocessor_logic_gestures, alt_with_the_left_button_only_pans)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* node = add_node(node_add, {0.0f, 0.0f});
    // With a type chosen and the press landing on a node, the left button could place, drag or
    // select; alt must win over all of these.
    e.set_placing_type(type(node_not));
    key(key_left_alt);
    drag(centre_of(*node), {centre_of(*node).x + 1.0f, centre_of(*node).y});
    key(key_left_alt, false);
    EXPECT_EQ(e.definition.group.nodes.size(), 1u);
    EXPECT_EQ(node->pos.x, 0.0f);
    EXPECT_EQ(e.box_selecting, 0);
    EXPECT_EQ(e.history.size(), 0u);
    // Dragging right by 1 moves the camera target left, so the view follows the cursor.
    EXPECT_LT(e.camera_target.x, -0.5f);
}

TEST_F(microprocessor_logic_gestures, leaving_with_control_held_leaves_no_multi_link_on_return)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* source = add_node(node_constant_number, {0.0f, 0.0f});
    c_microprocessor_component_base* adder = add_node(node_add, {2.0f, 0.0f});
    // No release is sent for this key, so the held state must be dropped by leaving and returning.
    // If it survived, the drop below would keep the link drag alive.
    key(key_left_control);
    e.leave();
    e.set_view(c_microprocessor_editor::view_logic);
    drag(output_point(*source, 0), input_point(*adder, 0));
    EXPECT_EQ(adder->inputs.get(0)->component_id, source->id);
    EXPECT_EQ(e.link_drag.kind, 0);
}

TEST_F(microprocessor_logic_gestures, a_box_over_two_nodes_selects_them_and_a_drag_moves_both_as_one_action)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* a = add_node(node_not, {0.0f, 0.0f});
    c_microprocessor_component_base* b = add_node(node_not, {1.25f, 0.0f});
    add_node(node_not, {-2.0f, 0.0f});
    // The box spans x from -0.5 to 2.5, taking in the nodes at 0 and 1.25 but not the one at -2.
    // box_selecting stays 1 after the release, while the selection stands.
    drag({-0.5f, -0.5f}, {2.5f, 1.0f});
    ASSERT_EQ(e.selection.size(), 2u);
    EXPECT_EQ(e.box_selecting, 1);

    // Grabbing either selected node carries the whole selection, stored as one action with a move
    // per node.
    drag(centre_of(*a), {centre_of(*a).x, centre_of(*a).y + 1.0f});
    EXPECT_FLOAT_EQ(a->pos.y, 1.0f);
    EXPECT_FLOAT_EQ(b->pos.y, 1.0f);
    ASSERT_EQ(e.history.size(), 1u);
    EXPECT_EQ(e.history.get(0)->moves.size(), 2u);

    // A click on one of them lets the selection go and focuses it.
    click(centre_of(*b));
    EXPECT_EQ(e.selection.size(), 0u);
    EXPECT_EQ(e.box_selecting, 0);
    EXPECT_EQ(e.focused_node.node, b);
}

} // namespace

namespace
{

class microprocessor_logic_hotbar_keys : public microprocessor_logic_view_test
{
protected:
    // Slot 0 holds node type 6 (Add), slot 9 node type 0.
    std::vector<const char*> hotbar_texts() const override
    {
        // Each number is the node type plus one: "7" gives type 6 and "1" gives type 0.
        return {"7", "", "", "", "", "", "", "", "", "1"};
    }
};

TEST_F(microprocessor_logic_hotbar_keys, digits_start_and_stop_placing_their_slots_node_type)
{
    c_microprocessor_editor& e = sub_editor;
    // Digit 1 stands for slot 0 and digit 0 for slot 9, as the keys lie on the keyboard. Another
    // slot's digit switches the type at once, while the same digit again stops placing.
    tap(e_key_code(key_0 + 1));
    EXPECT_EQ(e.placing_type, type(node_add));
    tap(key_0);
    EXPECT_EQ(e.placing_type, type(node_not));
    tap(key_0);
    EXPECT_EQ(e.placing_type, nullptr);

    // A focused node keeps the digits for its properties.
    e.focused_node = {1, add_node(node_add, {0.0f, 0.0f})};
    tap(e_key_code(key_0 + 1));
    EXPECT_EQ(e.placing_type, nullptr);
}

} // namespace
