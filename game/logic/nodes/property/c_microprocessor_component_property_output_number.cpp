/*
 * Turns a numeric input into one line of tooltip text, with a second, boolean input acting as an
 * error signal. That signal has two separate effects: is_shown may hide the line because of it,
 * and append_tooltip_entry picks the marker in front of the number from it. The caller owns the
 * tooltip string and the entry counter and passes both along from one entry to the next.
 */
#include "game/logic/nodes/property/c_microprocessor_component_property_output_number.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

namespace
{

// Gives null for a value outside the enum; describe tests for that, while populate_properties
// passes only the three known modes.
const char* mode_text(int32_t mode)
{
    switch (mode)
    {
    case c_microprocessor_component_property_output_number::mode_always:
        return "Always";
    case c_microprocessor_component_property_output_number::mode_if_error:
        return "If Error";
    case c_microprocessor_component_property_output_number::mode_if_no_error:
        return "If No Error";
    default:
        return nullptr;
    }
}

} // namespace

c_microprocessor_component_property_output_number::c_microprocessor_component_property_output_number()
{
    add_input(in1);
    add_input(in2);
}

void c_microprocessor_component_property_output_number::serialise(const vehicle_serialise_context& context,
                                                                  mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "in1", in1);
    serialise_microprocessor_port(context, document, node, "in2", in2);
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    static const mm_string empty;
    document.serialise_string(node, "l", label, empty);
    document.serialise_enum(node, "m", mode, mode_always);
}

bool c_microprocessor_component_property_output_number::is_shown() const
{
    // Visibility depends on in2 alone; the number in in1 plays no part, so a zero is shown like
    // any other value.
    if (mode == mode_if_error)
        return in2.value;
    if (mode == mode_if_no_error)
        return !in2.value;
    return true;
}

void c_microprocessor_component_property_output_number::append_tooltip_entry(mm_string& tooltip,
                                                                             uint32_t& entries) const
{
    if (!is_shown())
        return;
    // Only an entry that follows another one starts with a line break. With label "Fuel", in1 at
    // 12.5, in2 off and `entries` at 0, the result is "<0>Fuel: <2>12.5000" and `entries` becomes
    // 1.
    if (entries > 0)
        tooltip.push_back('\n');
    tooltip.append(mm_string("<0>"));
    tooltip.append(label);
    tooltip.append(mm_string(": "));
    // The markers run opposite to the boolean node's: here an input that is on gives "<3>", there
    // it gives "<2>". In mode_always this marker is what tells the two states apart.
    tooltip.append(mm_string(in2.value ? "<3>" : "<2>"));
    tooltip.append(mm_string::construct_format_float(in1.value, "%.4f"));
    ++entries;
}

void c_microprocessor_component_property_output_number::populate_properties(mm_ui_context& context,
                                                                            c_ui_properties_builder& builder)
{
    builder.add_text_string(context, mm_string("Property Name"), &label);
    c_ui_element_selector<e_mode>* selector = builder.add_selector(context, mm_string("Display"), &mode);
    // Each option listed here needs a case in mode_text, since the result goes straight into a
    // string.
    for (e_mode option : {mode_always, mode_if_error, mode_if_no_error})
        selector->add_option(context, option, mm_string(mode_text(option)));
    selector->set_value(mode, true);
}

void c_microprocessor_component_property_output_number::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(microprocessor_describe_row{mm_string("Property Name"), label});
    // An unknown mode adds no row, as there is no text for it.
    if (const char* text = mode_text(mode))
        rows.push_back(microprocessor_describe_row{mm_string("Display"), mm_string(text)});
}
