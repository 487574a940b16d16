/*
 * Checks which parts of a design get an editor label and that the geometry behind the labels is
 * given back. Preparing the design builds them, removing a bridge updates them and releasing the
 * design drops them. The manager's resource count, taken before the first step, is the measure
 * throughout.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/microprocessor_editor_label.h"

#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

using microprocessor_design_labels = test_ui_text_root;

// A node kind with one setting to describe; no kinds are registered with the factory yet.
struct described_node : c_microprocessor_component_base
{
    uint32_t get_type() const override { return 3; }
    void describe(microprocessor_describe_rows& rows) override
    {
        microprocessor_describe_rows_add_float(rows, mm_string("Threshold"), 0.5f);
    }
};

} // namespace

TEST_F(microprocessor_design_labels, nodes_and_carried_bridges_are_labelled_until_released)
{
    c_resource_manager_deferred deferred;
    microprocessor_definition d;
    microprocessor_io_node& in = d.add_io_node();
    microprocessor_io_node& out = d.add_io_node();
    out.node.mode = logic_node_mode_output;
    out.node.label = mm_string("Speed");
    d.rebuild_io_bridge(out);
    // A bridge that no IO node names.
    c_microprocessor_component_base* loose = make_io_bridge(logic_node_mode_input, 1);
    // Added straight to the group, so it has an id but no IO node carries it, and prepare gives it
    // no label.
    loose->id = ++d.id_counter;
    d.group.bridges.push_back_owned(loose);
    described_node* node = new described_node;
    node->id = ++d.id_counter;
    d.group.nodes.push_back_owned(node);
    out.bridge->inputs.get(0)->component_id = in.component_id;
    d.resolve_links();

    // Three labels, for the node and the two carried bridges, have a title and a detail geometry
    // each, which makes the 6 counted below.
    const uint32_t before = manager.count_total();
    d.prepare(ui.ctx, deferred);
    EXPECT_EQ(d.host_context, &ui.ctx);
    EXPECT_FALSE(d.symbol_preview.empty());
    ASSERT_NE(node->editor_label, nullptr);
    ASSERT_NE(in.bridge->editor_label, nullptr);
    ASSERT_NE(out.bridge->editor_label, nullptr);
    EXPECT_EQ(loose->editor_label, nullptr);
    EXPECT_NE(node->editor_label->title.geometry, nullptr);
    EXPECT_NE(node->editor_label->detail.geometry, nullptr);
    EXPECT_NE(out.bridge->editor_label->title.geometry, nullptr);
    EXPECT_NE(out.bridge->editor_label->detail.geometry, nullptr);
    EXPECT_EQ(manager.count_total(), before + 6);

    // Removing the input's bridge gives its label back and relabels the bridge that read it.
    microprocessor_editor_label* reader_label = out.bridge->editor_label.get();
    // The reader keeps its label object and gets new contents. Two labels with two geometries each
    // remain, hence 4.
    d.remove_node_id(in.component_id);
    EXPECT_EQ(out.bridge->editor_label.get(), reader_label);
    EXPECT_EQ(manager.count_total(), before + 4);

    d.release_resources(ui.ctx);
    EXPECT_EQ(d.host_context, nullptr);
    EXPECT_EQ(node->editor_label, nullptr);
    EXPECT_EQ(out.bridge->editor_label, nullptr);
    EXPECT_EQ(manager.count_total(), before);
}
