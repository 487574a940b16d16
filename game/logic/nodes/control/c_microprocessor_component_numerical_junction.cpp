/*
 * Sends one number to one of two outputs, chosen by a switch. It keeps no state, so each update
 * depends on the current inputs alone.
 */
#include "game/logic/nodes/control/c_microprocessor_component_numerical_junction.h"

#include "game/logic/nodes/serialise_microprocessor_port.h"

c_microprocessor_component_numerical_junction::c_microprocessor_component_numerical_junction()
{
    add_input(in1);
    add_input(in2);
    add_output(out1);
    add_output(out2);
}

void c_microprocessor_component_numerical_junction::serialise(const vehicle_serialise_context& context,
                                                              mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "in1", in1);
    serialise_microprocessor_port(context, document, node, "in2", in2);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    serialise_microprocessor_port(context, document, node, "out2", out2);
}

void c_microprocessor_component_numerical_junction::update(const vehicle_tick_context*)
{
    // Both outputs are written every tick, so the path just left drops to 0 at once: with 7 on the
    // input, turning the switch off changes the outputs from 7 and 0 to 0 and 7.
    out1.value = in2.value ? in1.value : 0.0f;
    out2.value = in2.value ? 0.0f : in1.value;
}
