/*
 * Flips a stored output once per press: update compares this tick's input with the last one, and
 * the flag kept for that is saved with the running state only.
 */
#include "game/logic/nodes/logical/c_microprocessor_component_push_to_toggle.h"

#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

c_microprocessor_component_push_to_toggle::c_microprocessor_component_push_to_toggle()
{
    add_input(in1);
    add_output(out1);
}

void c_microprocessor_component_push_to_toggle::serialise(const vehicle_serialise_context& context,
                                                          mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_node_ports(*this, context, document, node);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        document.serialise_bool(node, "p", previous_input, false);
}

void c_microprocessor_component_push_to_toggle::update(const vehicle_tick_context*)
{
    if (!previous_input && in1.value)
        out1.value = !out1.value;
    // Stored even when nothing flips: inputs off, on, on, off, on, starting from an off output,
    // give off, on, on, on, off.
    previous_input = in1.value;
}
