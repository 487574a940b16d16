/*
 * Gives each tick the difference between the input and the value kept from the tick before, and
 * saves that memory only with the running state.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_delta.h"

void c_microprocessor_component_delta::update(const vehicle_tick_context*)
{
    // Uses the old value before the next line overwrites it: inputs 5, 8, 6 give 0, 3, -2.
    out1.value = has_previous ? in1.value - previous_value : 0.0f;
    previous_value = in1.value;
    has_previous = true;
}

void c_microprocessor_component_delta::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_microprocessor_component_unary::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    document.serialise_float(node, "vp", previous_value, 0.0f);
    document.serialise_bool(node, "ip", has_previous, false);
}
