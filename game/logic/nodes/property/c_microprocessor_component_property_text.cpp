/*
 * Saves, edits and describes a node that holds a player's text under a name. Both strings live in
 * the node itself: the two panels get pointers to them, while serialise and describe work on the
 * same members. No port is registered or updated here, so the text leaves the node only through
 * the getters and the describe rows.
 */
#include "game/logic/nodes/property/c_microprocessor_component_property_text.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"

void c_microprocessor_component_property_text::serialise(const vehicle_serialise_context& context,
                                                         mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    // Without the structure flag only the base part is moved, and name and text keep what they
    // held.
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    static const mm_string default_name("number");
    static const mm_string empty;
    document.serialise_string(node, "n", name, default_name);
    document.serialise_string(node, "v", text, empty);
}

void c_microprocessor_component_property_text::populate_properties(mm_ui_context& context,
                                                                   c_ui_properties_builder& builder)
{
    builder.add_text_string(context, mm_string("Property Name"), &name);
    builder.add_text_string(context, mm_string("Value"), &text);
}

void c_microprocessor_component_property_text::add_block_row(mm_ui_context& context,
                                                             c_ui_properties_builder& builder)
{
    // The name serves as the row's label here, so only the text can be edited from this panel.
    builder.add_text_string(context, name, &text);
}

void c_microprocessor_component_property_text::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(microprocessor_describe_row{mm_string("Name"), name});
    rows.push_back(microprocessor_describe_row{mm_string("Value"), text});
}
