/*
 * Saves, edits and describes the number that the node puts on its output, all working on the same
 * value field.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_constant_number.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

void c_microprocessor_component_constant_number::serialise(const vehicle_serialise_context& context,
                                                           mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    // The port is serialised on every call, the setting only with the structure flag; reading
    // without the flag leaves the current value in place.
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_child(node, "n", value);
}

void c_microprocessor_component_constant_number::populate_properties(mm_ui_context& context,
                                                                     c_ui_properties_builder& builder)
{
    builder.add_text_float(context, mm_string("Output Value"), &value);
}

void c_microprocessor_component_constant_number::describe(microprocessor_describe_rows& rows)
{
    // The two decimals affect the display only: 1.234 is shown as 1.23, while the output keeps the
    // full number.
    microprocessor_describe_rows_add_float(rows, mm_string("Value"), value.value);
}
