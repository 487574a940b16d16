/*
 * Runs the edge handling shared by the two latch kinds: update() compares both inputs with those
 * of the last tick, asks the subclass's next_state() for a new Q when either differs, then stores
 * the inputs for the next comparison.
 */
#include "game/logic/nodes/logical/c_microprocessor_component_latch.h"

#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

c_microprocessor_component_latch::c_microprocessor_component_latch()
{
    add_input(in1);
    add_input(in2);
    add_output(out1);
    add_output(out2);
}

void c_microprocessor_component_latch::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_node_ports(*this, context, document, node);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        // If these were not restored, inputs held on across a load would count as a change, and a
        // JK flip-flop with both on would toggle.
        document.serialise_bool(node, "p1", previous_first, false);
        document.serialise_bool(node, "p2", previous_second, false);
    }
}

void c_microprocessor_component_latch::update(const vehicle_tick_context*)
{
    // Holding both JK inputs on toggles Q once, not on every tick, since the following ticks see
    // no change.
    if (in1.value != previous_first || in2.value != previous_second)
        out1.value = next_state(in1.value, in2.value, out1.value);
    previous_first = in1.value;
    previous_second = in2.value;
    // Stands outside the test so that the inverse is also correct in ticks without a change, such
    // as a first tick with both inputs off.
    out2.value = !out1.value;
}
