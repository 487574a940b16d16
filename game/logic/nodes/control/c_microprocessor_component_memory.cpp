/*
 * Holds a number between ticks and shows it on the output. update changes the held number only
 * while the set or reset input is on, and copies it to the output in the same tick. reset changes
 * the held number alone, while initialize copies it to the output without changing it.
 */
#include "game/logic/nodes/control/c_microprocessor_component_memory.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

c_microprocessor_component_memory::c_microprocessor_component_memory()
{
    add_input(in1);
    add_input(in2);
    add_input(in3);
    add_output(out1);
}

void c_microprocessor_component_memory::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                  mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "in1", in1);
    serialise_microprocessor_port(context, document, node, "in2", in2);
    serialise_microprocessor_port(context, document, node, "in3", in3);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    document.serialise_float(node, "memory", stored, 0.0f);
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_child(node, "r", reset_value);
}

void c_microprocessor_component_memory::reset()
{
    stored = reset_value.value;
}

void c_microprocessor_component_memory::initialize()
{
    out1.value = stored;
}

void c_microprocessor_component_memory::update(const vehicle_tick_context*)
{
    // Reset is tested first, so it wins when both are on: with a reset value of 5 and an input of
    // 8, set alone stores 8, both together store 5. Set acts for as long as it is on, so the held
    // number follows the input on each such tick.
    if (in2.value)
        stored = reset_value.value;
    else if (in1.value)
        stored = in3.value;
    else
        return;
    out1.value = stored;
}

void c_microprocessor_component_memory::populate_properties(mm_ui_context& context, c_ui_properties_builder& builder)
{
    builder.add_text_float(context, mm_string("Reset Value"), &reset_value);
}

void c_microprocessor_component_memory::describe(microprocessor_describe_rows& rows)
{
    microprocessor_describe_rows_add_float(rows, mm_string("Reset Value"), reset_value.value);
}
