/*
 * Turns a boolean input into one line of tooltip text, choosing between two labels. The mode and
 * the input together decide in is_shown whether the line appears, and append_tooltip_entry then
 * adds it to a string and a counter that the caller passes from entry to entry. The labels and
 * mode are edited through populate_properties and stored only with the structure flag.
 */
#include "game/logic/nodes/property/c_microprocessor_component_property_output_bool.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

namespace
{

// Returns null for a value outside the enum, so a caller that passes a stored mode has to test the
// result before making a string of it.
const char* mode_text(int32_t mode)
{
    switch (mode)
    {
    case c_microprocessor_component_property_output_bool::mode_always:
        return "Always";
    case c_microprocessor_component_property_output_bool::mode_if_on:
        return "If On";
    case c_microprocessor_component_property_output_bool::mode_if_off:
        return "If Off";
    default:
        return nullptr;
    }
}

} // namespace

c_microprocessor_component_property_output_bool::c_microprocessor_component_property_output_bool()
{
    add_input(in1);
}

void c_microprocessor_component_property_output_bool::serialise(const vehicle_serialise_context& context,
                                                                mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "in1", in1);
    // The port above is handled on every call; the labels and mode below belong to the structure
    // alone.
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    static const mm_string empty;
    document.serialise_string(node, "l", label, empty);
    document.serialise_string(node, "on", on_label, empty);
    document.serialise_string(node, "off", off_label, empty);
    document.serialise_enum(node, "m", mode, mode_always);
}

bool c_microprocessor_component_property_output_bool::is_shown() const
{
    if (mode == mode_if_on)
        return in1.value;
    if (mode == mode_if_off)
        return !in1.value;
    // Reached by mode_always and by values outside the enum: a mode of 7 shows the entry whatever
    // the input is.
    return true;
}

void c_microprocessor_component_property_output_bool::append_tooltip_entry(mm_string& tooltip,
                                                                           uint32_t& entries) const
{
    // A hidden entry leaves both the text and the counter alone, so the next visible entry still
    // knows whether it is the first.
    if (!is_shown())
        return;
    // The line break goes in front of an entry, never after it, so the text has no trailing break.
    // With label "Door", on label "open", the input on and `entries` at 1, this appends
    // "\n<0>Door: <2>open" and leaves `entries` at 2.
    if (entries > 0)
        tooltip.push_back('\n');
    tooltip.append(mm_string("<0>"));
    tooltip.append(label);
    tooltip.append(mm_string(": "));
    tooltip.append(mm_string(in1.value ? "<2>" : "<3>"));
    tooltip.append(in1.value ? on_label : off_label);
    ++entries;
}

void c_microprocessor_component_property_output_bool::populate_properties(mm_ui_context& context,
                                                                          c_ui_properties_builder& builder)
{
    builder.add_text_string(context, mm_string("Property Name"), &label);
    builder.add_text_string(context, mm_string("On Label"), &on_label);
    builder.add_text_string(context, mm_string("Off Label"), &off_label);
    c_ui_element_selector<e_mode>* selector = builder.add_selector(context, mm_string("Display"), &mode);
    for (e_mode option : {mode_always, mode_if_on, mode_if_off})
        selector->add_option(context, option, mm_string(mode_text(option)));
    // Selected last, once the option for the current mode has been added.
    selector->set_value(mode, true);
}

void c_microprocessor_component_property_output_bool::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(microprocessor_describe_row{mm_string("Property Name"), label});
    // A copy, because the appends below would otherwise change the node's own on label.
    mm_string labels = on_label;
    labels.append(mm_string("/"));
    labels.append(off_label);
    rows.push_back(microprocessor_describe_row{mm_string("Labels"), labels});
    // For a mode outside the enum the row is left out.
    if (const char* text = mode_text(mode))
        rows.push_back(microprocessor_describe_row{mm_string("Display"), mm_string(text)});
}
