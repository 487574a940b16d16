/*
 * Keeps one named number that the player can edit and copies it to the output port on each update.
 * The property panel, the placed block's row and the description work on the same name and value,
 * so an edit made in either panel reaches the port at the next update. Loading and saving pass the
 * port each time, but the name and number only as part of the structure.
 */
#include "game/logic/nodes/property/c_microprocessor_component_property_number.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/property/microprocessor_property_serialise.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

c_microprocessor_component_property_number::c_microprocessor_component_property_number()
{
    add_output(out1);
}

void c_microprocessor_component_property_number::serialise(const vehicle_serialise_context& context,
                                                           mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    // Without the structure flag the name and value keep what they already hold.
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    static const mm_string default_name("number");
    document.serialise_string(node, "n", name, default_name);
    microprocessor_serialise_editable_float(document, node, "v", value);
}

void c_microprocessor_component_property_number::update(const vehicle_tick_context*)
{
    out1.value = value.value;
}

void c_microprocessor_component_property_number::populate_properties(mm_ui_context& context,
                                                                     c_ui_properties_builder& builder)
{
    builder.add_text_string(context, mm_string("Property Name"), &name);
    builder.add_text_float(context, mm_string("Value"), &value);
}

void c_microprocessor_component_property_number::add_block_row(mm_ui_context& context,
                                                               c_ui_properties_builder& builder)
{
    // The row is titled with the node's own name and bound to the same value as the panel.
    builder.add_text_float(context, name, &value);
}

void c_microprocessor_component_property_number::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(microprocessor_describe_row{mm_string("Name"), name});
    // "%f" prints six decimals, so 2.5 reads "2.500000".
    rows.push_back(microprocessor_describe_row{mm_string("Value"), mm_string::construct_format_float(value.value, "%f")});
}
