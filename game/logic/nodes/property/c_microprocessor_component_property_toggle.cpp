/*
 * Runs an on/off value that the player sets and the node sends out of its one port. The
 * constructor registers that port, the panels write the value through a pointer, and each update
 * copies it to the output. A change made in a panel therefore reaches the port at the next update,
 * not at once. The labels affect only what is shown or read as text, never the signal.
 */
#include "game/logic/nodes/property/c_microprocessor_component_property_toggle.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

c_microprocessor_component_property_toggle::c_microprocessor_component_property_toggle()
{
    add_output(out1);
}

void c_microprocessor_component_property_toggle::serialise(const vehicle_serialise_context& context,
                                                           mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    // The port goes before the flag test, so it is handled even when the structure is not; name,
    // labels and value are then left alone. The calls must keep their order, because binary data
    // carries no names to match fields by.
    serialise_microprocessor_port(context, document, node, "out1", out1);
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    static const mm_string default_name("toggle");
    static const mm_string default_on("on");
    static const mm_string default_off("off");
    document.serialise_string(node, "n", name, default_name);
    document.serialise_string(node, "on", on_label, default_on);
    document.serialise_string(node, "off", off_label, default_off);
    document.serialise_bool(node, "v", value, false);
}

void c_microprocessor_component_property_toggle::update(const vehicle_tick_context*)
{
    out1.value = value;
}

void c_microprocessor_component_property_toggle::populate_properties(mm_ui_context& context,
                                                                     c_ui_properties_builder& builder)
{
    builder.add_text_string(context, mm_string("Property Name"), &name);
    builder.add_text_string(context, mm_string("On Label"), &on_label);
    builder.add_text_string(context, mm_string("Off Label"), &off_label);
    c_ui_element_selector<bool>* selector = builder.add_selector(context, mm_string("Value"), &value);
    selector->add_option(context, true, mm_string("on"));
    selector->add_option(context, false, mm_string("off"));
    // Selected after both options exist, so the selector has an entry matching the current value.
    selector->set_value(value, true);
}

void c_microprocessor_component_property_toggle::add_block_row(mm_ui_context& context,
                                                               c_ui_properties_builder& builder)
{
    // This row offers the player's own labels, whereas the property panel above uses the fixed
    // words "on" and "off".
    c_ui_element_selector<bool>* selector = builder.add_selector(context, name, &value);
    selector->add_option(context, false, off_label);
    selector->add_option(context, true, on_label);
    selector->set_value(value, true);
}

void c_microprocessor_component_property_toggle::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(microprocessor_describe_row{mm_string("Name"), name});
    // Built in a copy, so appending leaves the node's own label untouched; the default labels give
    // "on/off".
    mm_string labels = on_label;
    labels.append(mm_string("/"));
    labels.append(off_label);
    rows.push_back(microprocessor_describe_row{mm_string("Labels"), labels});
    // The state is given in fixed words, whatever the labels say.
    rows.push_back(microprocessor_describe_row{mm_string("Value"), mm_string(value ? "on" : "off")});
}
