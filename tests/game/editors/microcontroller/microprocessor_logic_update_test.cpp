/*
 * Checks what the logic view works out from its state: camera easing, label fade, hover, tooltip,
 * popups and toolbar buttons. Input sets targets such as zoom_target, and repeated update_camera
 * calls bring the shown values to them, so tests loop until these settle. Popups follow in update
 * and the buttons in update_toolbar_buttons, so a state change has to be followed by the matching
 * call before anything is read. Several tests write editor state directly to reach a case without
 * its gesture.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"

#include "support/microprocessor_logic_view_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using microprocessor_logic_update = microprocessor_logic_view_test;

TEST_F(microprocessor_logic_update, zooming_out_past_one_and_a_half_fades_the_labels_by_the_target)
{
    c_microprocessor_editor& e = sub_editor;
    // Four steps of 0.15 from 1 give 1.6, just past the 1.5 at which labels fade.
    for (int i = 0; i < 4; ++i)
        tap(key_minus);
    EXPECT_FLOAT_EQ(e.zoom_target, 1.6f);
    for (int i = 0; i < 30; ++i)
        e.update_camera(platform());
    EXPECT_FLOAT_EQ(e.label_fade, 1.0f);

    // One step back gives 1.45, below the threshold. The fade has to start falling on the very
    // next update, without waiting for the eased zoom to follow.
    tap(key_equal);
    EXPECT_FLOAT_EQ(e.zoom_target, 1.45f);
    e.update_camera(platform());
    EXPECT_LT(e.label_fade, 1.0f);
    for (int i = 0; i < 30; ++i)
        e.update_camera(platform());
    EXPECT_EQ(e.label_fade, 0.0f);
}

TEST_F(microprocessor_logic_update, zoom_and_pan_stay_within_their_limits)
{
    c_microprocessor_editor& e = sub_editor;
    // Sixty steps of 0.15 would reach 10, so the target must stop at 6.
    for (int i = 0; i < 60; ++i)
        tap(key_kp_subtract);
    e.update_camera(platform());
    EXPECT_EQ(e.zoom_target, 6.0f);
    e.on_mouse_move(platform(), cursor_at({0.0f, 0.0f}), 0.0f, 0.0f, -100);
    e.update_camera(platform());
    EXPECT_EQ(e.zoom_target, 6.0f);
    // A positive wheel amount zooms in and a negative one out; even a jump of 100 ends on the
    // limit.
    e.on_mouse_move(platform(), cursor_at({0.0f, 0.0f}), 0.0f, 0.0f, 100);
    e.update_camera(platform());
    EXPECT_EQ(e.zoom_target, 0.25f);
    // Only a lower bound, because after one update the eased zoom may still be on its way down
    // from 6.
    EXPECT_GE(e.zoom, 0.25f);

    // Both axes start outside the range of -32 to 32, one on each side. The target is pulled back
    // to the limit and the position then settles on it.
    e.camera_target = {50.0f, -50.0f};
    for (int i = 0; i < 40; ++i)
        e.update_camera(platform());
    EXPECT_EQ(e.camera_target.x, 32.0f);
    EXPECT_EQ(e.camera_target.y, -32.0f);
    EXPECT_FLOAT_EQ(e.camera_position.x, 32.0f);
    EXPECT_FLOAT_EQ(e.camera_position.y, -32.0f);
}

TEST_F(microprocessor_logic_update, the_nearer_port_is_hovered_and_an_output_needs_to_be_closer)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* adder = add_node(node_add, {0.0f, 0.0f});
    // The gate's input sits 0.1 right of the adder's output, at (1.1, 0.375).
    c_microprocessor_component_base* gate = add_node(node_not, {1.1f, 0.25f});
    // The adder's output at (1.0, 0.375); every probe is an x offset from here.
    const mm_vec2 joint = output_point(*adder, 0);
    struct probe
    {
        const char* name;
        float dx;
        const c_microprocessor_component_base* node;
        int32_t mode;
    };
    // At 0.07 the input is 0.03 away and wins; at 0.03 the output is nearer, with the input 0.07
    // away. At 0.2 the input is exactly 0.1 away and still in reach. Mode 1 is an input, mode 0 an
    // output.
    const probe probes[] = {
        {"nearer the input", 0.07f, gate, 1},
        {"nearer the output", 0.03f, adder, 0},
        {"an input reaches 0.1", 0.2f, gate, 1},
    };
    for (const probe& p : probes)
    {
        move_to({joint.x + p.dx, joint.y});
        EXPECT_EQ(e.hovered_port.node, p.node) << p.name;
        EXPECT_EQ(e.hovered_port.mode, p.mode) << p.name;
        // A hovered port takes the place of the node beneath it, so both are not set at once.
        EXPECT_EQ(e.hovered_node.kind, 0) << p.name;
    }
    // 0.1 from the output alone (the gate moved away): not in an output's reach.
    gate->pos = {3.0f, 0.0f};
    // 0.1 to the left is inside the adder's body, so missing the port falls back to hovering the
    // node; 0.08 is close enough for the output.
    move_to({joint.x - 0.1f, joint.y});
    EXPECT_EQ(e.hovered_port.kind, 0);
    EXPECT_EQ(e.hovered_node.node, adder);
    move_to({joint.x - 0.08f, joint.y});
    EXPECT_EQ(e.hovered_port.node, adder);
}

TEST_F(microprocessor_logic_update, a_focused_node_shows_no_port_and_no_tooltip)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* adder = add_node(node_add, {0.0f, 0.0f});
    move_to(input_point(*adder, 0));
    ASSERT_EQ(e.hovered_port.node, adder);
    EXPECT_EQ(e.port_tooltip->shown, 1);

    e.focused_node = {1, adder};
    // Moving to the same point again makes the hover be worked out anew with the focus in place.
    move_to(input_point(*adder, 0));
    EXPECT_EQ(e.hovered_port.kind, 0);
    EXPECT_EQ(e.port_tooltip->shown, 0);
}

TEST_F(microprocessor_logic_update, each_popup_hides_while_its_modifier_is_held)
{
    c_microprocessor_editor& e = sub_editor;
    c_microprocessor_component_base* source = add_node(node_constant_number, {0.0f, 0.0f});
    e.set_placing_type(type(node_not));
    e.update(platform());
    EXPECT_EQ(e.multi_place_popup->open, 1);
    key(key_left_shift);
    e.update(platform());
    EXPECT_EQ(e.multi_place_popup->open, 0);
    key(key_left_shift, false);
    // Only the logic view places nodes: elsewhere a type still chosen shows no popup.
    for (int32_t view : {c_microprocessor_editor::view_design, c_microprocessor_editor::view_script})
    {
        // Assigned directly, so the chosen type stays as it is and only the view can be what hides
        // the popup.
        e.view = view;
        e.update(platform());
        EXPECT_EQ(e.multi_place_popup->open, 0) << view;
    }
    e.view = c_microprocessor_editor::view_logic;
    e.update(platform());
    EXPECT_EQ(e.multi_place_popup->open, 1);
    // With a type still chosen the next press would place a node instead of starting a link.
    e.set_placing_type(nullptr);

    // Pressed and not released, which keeps the link drag going while the popup is checked.
    press(output_point(*source, 0));
    e.update(platform());
    EXPECT_EQ(e.multi_link_popup->open, 1);
    key(key_right_control);
    e.update(platform());
    EXPECT_EQ(e.multi_link_popup->open, 0);
}

TEST_F(microprocessor_logic_update, the_toolbar_follows_the_history_and_a_drag)
{
    c_microprocessor_editor& e = sub_editor;
    e.set_placing_type(type(node_not));
    click({0.3f, 0.3f});
    e.update_toolbar_buttons();
    EXPECT_EQ(e.interface->toolbar->undo_button->enabled, 1);
    EXPECT_EQ(e.interface->toolbar->redo_button->enabled, 0);
    // Undo is available here, so only the drag can be what turns its button off.
    e.dragged_node = {1, e.definition.group.nodes.get(0)};
    e.update_toolbar_buttons();
    EXPECT_EQ(e.interface->toolbar->undo_button->enabled, 0);
    e.dragged_node = {};
    e.undo();
    e.update_toolbar_buttons();
    EXPECT_EQ(e.interface->toolbar->undo_button->enabled, 0);
    EXPECT_EQ(e.interface->toolbar->redo_button->enabled, 1);
    // After the undo one action waits to be redone, and add_node records nothing that would drop
    // it, so again only the drag explains the disabled button.
    e.dragged_node = {1, add_node(node_not, {2.0f, 2.0f})};
    e.update_toolbar_buttons();
    EXPECT_EQ(e.interface->toolbar->redo_button->enabled, 0) << "nor while a node is dragged";
}

// Copy and cut want a selection, paste a clipboard, and all three the logic view: in the
// design and script views they stay off whatever is held.
TEST_F(microprocessor_logic_update, the_clipboard_buttons_work_only_in_the_logic_view)
{
    c_microprocessor_editor& e = sub_editor;
    c_ui_vehicle_editor_microprocessor_toolbar& bar = *e.interface->toolbar;
    // Refreshes the buttons first, then gives their states as digits in the order copy, cut,
    // paste: "110" means only paste is off.
    const auto enabled = [&] {
        e.update_toolbar_buttons();
        return std::to_string(bar.copy_button->enabled) + std::to_string(bar.cut_button->enabled) +
               std::to_string(bar.paste_button->enabled);
    };
    EXPECT_EQ(enabled(), "000");
    c_microprocessor_component_base* adder = add_node(node_add, {0.0f, 0.0f});
    e.selection.push_back({1, adder});
    EXPECT_EQ(enabled(), "110");
    e.copy_selection(e.selection, false);
    ASSERT_NE(e.clipboard_nodes.size(), 0u);
    EXPECT_EQ(enabled(), "111");
    e.selection.clear();
    EXPECT_EQ(enabled(), "001");
    e.selection.push_back({1, adder});
    // Selection and clipboard are both filled by now, so all three would be on if the view did not
    // count.
    for (int32_t view : {c_microprocessor_editor::view_design, c_microprocessor_editor::view_script})
    {
        e.view = view;
        EXPECT_EQ(enabled(), "000") << view;
    }
}

} // namespace

namespace
{

using microprocessor_logic_bridges = microprocessor_logic_view_test;

TEST_F(microprocessor_logic_bridges, a_bridges_one_port_is_picked_on_its_first_row_and_only_in_the_logic_view)
{
    c_microprocessor_editor& e = sub_editor;
    // An input of the block: its bridge hands the value on through its output.
    microprocessor_io_node& io = e.definition.add_io_node();
    // Must run before the bridge is used below.
    e.definition.resolve_links();
    ASSERT_NE(io.bridge, nullptr);
    io.bridge->pos = {-1.0f, 0.0f};
    // The bridge's one port lies on its right edge, one unit from its left: pos.x of -1 gives 0.
    const mm_vec2 port = microprocessor_bridge_port_point(*io.bridge, true);
    EXPECT_FLOAT_EQ(port.x, 0.0f);
    EXPECT_FLOAT_EQ(port.y, microprocessor_node_row_offset(microprocessor_node_get_size(*io.bridge).height, 0));

    move_to(port);
    // Kind 2 is a bridge and mode 0 an output: the port is picked as the source of the block
    // input's value.
    EXPECT_EQ(e.hovered_port.kind, 2);
    EXPECT_EQ(e.hovered_port.bridge, &io.node);
    EXPECT_EQ(e.hovered_port.node, io.bridge);
    EXPECT_EQ(e.hovered_port.mode, 0);

    // Half a unit left is the middle of the bridge, out of the port's reach but still on its body.
    move_to({port.x - 0.5f, port.y});
    EXPECT_EQ(e.hovered_port.kind, 0);
    EXPECT_EQ(e.hovered_node.kind, 2);

    e.set_view(c_microprocessor_editor::view_design);
    // The cursor has not moved since the bridge was hovered, so the hover is refreshed by hand;
    // the change of view alone must clear it.
    e.update_hover(platform());
    EXPECT_EQ(e.hovered_node.kind, 0);
}

} // namespace
