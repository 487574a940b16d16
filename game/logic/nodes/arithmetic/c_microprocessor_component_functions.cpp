/*
 * Runs the three-input formula only when an input has moved, and keeps the last inputs seen in the
 * running state to tell.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_functions.h"

void c_microprocessor_component_function::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_microprocessor_component_function_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        document.serialise_float(node, "p1", p1, 0.0f);
        document.serialise_float(node, "p2", p2, 0.0f);
        document.serialise_float(node, "p3", p3, 0.0f);
    }
}

void c_microprocessor_component_function::update(const vehicle_tick_context*)
{
    const float x = in[0].value;
    const float y = in[1].value;
    const float z = in[2].value;
    // All three must match to skip, and the output then keeps its last value.
    if (!(x != p1 || y != p2 || z != p3))
        return;
    // Stored before the validity check, so these follow the inputs even while the formula is
    // invalid.
    p1 = x;
    p2 = y;
    p3 = z;
    if (!valid)
        return;
    const float values[8] = {x, y, z};
    evaluate(values, out1.value);
}
