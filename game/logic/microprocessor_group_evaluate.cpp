/*
 * Runs one tick of a node group and of the groups nested in it. Values enter by the input bridges,
 * inputs are latched, nodes update, nested groups run, and the output bridges pass the results on.
 * Latching all enabled inputs before the first update keeps the nodes' order in the list from
 * deciding what they read.
 */
#include "game/logic/c_microprocessor_component_group.h"

namespace
{

// A bridge's input value becomes its output value.
void pass_through(c_microprocessor_component_base& bridge)
{
    if (bridge.inputs.empty() || bridge.outputs.empty())
        return;
    bridge.inputs.get(0)->get_value(bridge.outputs.get(0));
}

// The outermost group has depth 0. A group at max_depth still runs its own bridges and nodes, but
// neither latches nor runs the groups inside it.
void evaluate_at(c_microprocessor_component_group& group, const vehicle_tick_context* context, uint32_t depth)
{
    // Nested groups run only as deep as reading lets them nest.
    const bool descend = depth < c_microprocessor_component_group::max_depth;
    for (c_microprocessor_component_base* bridge : group.input_bridges)
        pass_through(*bridge);
    for (c_microprocessor_component_base* node : group.nodes)
    {
        for (c_microprocessor_logic_node_input* input : node->inputs)
        {
            if (!input->disabled)
                input->latch();
        }
    }
    if (descend)
    {
        for (c_microprocessor_component_group* nested : group.groups)
        {
            // The parent latches these, because a group's own run passes its input bridges on
            // without latching them.
            for (c_microprocessor_component_base* bridge : nested->input_bridges)
            {
                if (!bridge->inputs.empty())
                    bridge->inputs.get(0)->latch();
            }
        }
    }
    for (c_microprocessor_component_base* node : group.nodes)
        node->update(context);
    if (descend)
    {
        for (c_microprocessor_component_group* nested : group.groups)
            evaluate_at(*nested, context, depth + 1);
    }
    // Last, so that the outputs carry what the nodes and nested groups produced in this tick.
    for (c_microprocessor_component_base* bridge : group.output_bridges)
    {
        if (bridge->inputs.empty())
            continue;
        bridge->inputs.get(0)->latch();
        pass_through(*bridge);
    }
}

} // namespace

void evaluate_microprocessor_group(c_microprocessor_component_group& group, const vehicle_tick_context* context)
{
    evaluate_at(group, context, 0);
}
