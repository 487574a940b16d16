/*
 * Outputs a number that the player sets with a slider between two limits. The limits may be
 * entered in either order: lower_bound and upper_bound sort them, and both the load and the
 * block's slider go through these two methods. Loading ends by pulling the number into that range,
 * while update copies it to the port as it stands.
 */
#include "game/logic/nodes/property/c_microprocessor_component_property_slider.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/property/microprocessor_property_serialise.h"
#include "game/logic/nodes/serialise_microprocessor_port.h"

#include <algorithm>

c_microprocessor_component_property_slider::c_microprocessor_component_property_slider()
{
    add_output(out1);
}

float c_microprocessor_component_property_slider::lower_bound() const
{
    // Computed on each call and not stored, so a changed limit counts at once. A min of 10 and a
    // max of -5 give -5 here and 10 from upper_bound.
    return std::min(min.value, max.value);
}

float c_microprocessor_component_property_slider::upper_bound() const
{
    return std::max(min.value, max.value);
}

void c_microprocessor_component_property_slider::serialise(const vehicle_serialise_context& context,
                                                           mm_document& document, mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_port(context, document, node, "out1", out1);
    // Without the flag the limits and the value stay as they are, and the check below then works
    // on those.
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        static const mm_string default_name("value");
        document.serialise_string(node, "name", name, default_name);
        microprocessor_serialise_editable_float(document, node, "min", min);
        microprocessor_serialise_editable_float(document, node, "max", max);
        microprocessor_serialise_editable_float(document, node, "int", rounding);
        microprocessor_serialise_editable_float(document, node, "v", value);
    }
    // Has to come after min, max and value are read, since it compares all three; writing leaves
    // the value alone. For limits 0 and 10 a loaded 12 becomes 10 and -3 becomes 0. A NaN fails
    // the first comparison and becomes 0 as well.
    if (!document.writing)
    {
        // Written this way round so that a NaN value lands on a bound too.
        if (!(value.value >= lower_bound()))
            value.value = lower_bound();
        if (value.value > upper_bound())
            value.value = upper_bound();
    }
}

void c_microprocessor_component_property_slider::update(const vehicle_tick_context*)
{
    out1.value = value.value;
}

void c_microprocessor_component_property_slider::populate_properties(mm_ui_context& context,
                                                                     c_ui_properties_builder& builder)
{
    builder.add_text_string(context, mm_string("Property Name"), &name);
    builder.add_text_float(context, mm_string("Min Value"), &min);
    builder.add_text_float(context, mm_string("Max Value"), &max);
    builder.add_text_float(context, mm_string("Rounding"), &rounding);
    // Bound to the same value that the block's slider moves.
    builder.add_text_float(context, mm_string("Value"), &value);
}

void c_microprocessor_component_property_slider::add_block_row(mm_ui_context& context,
                                                               c_ui_properties_builder& builder)
{
    // The limits are passed as sorted numbers, the value by address. The row thus has the limits
    // as they were when it was built, while a move of the slider writes to the node's value.
    builder.add_slider_display_f32(context, name, mm_string("%.1f"), lower_bound(), upper_bound(), rounding.value,
                                   &value, 1.0f);
}

void c_microprocessor_component_property_slider::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(microprocessor_describe_row{mm_string("Name"), name});
    // Shows the limits as entered, not sorted: a min of 10 and a max of -5 read "10.00 - -5.00".
    mm_string range = mm_string::construct_format_float(min.value, "%.2f");
    range.append(mm_string(" - "));
    range.append(mm_string::construct_format_float(max.value, "%.2f"));
    rows.push_back(microprocessor_describe_row{mm_string("Range"), range});
    microprocessor_describe_rows_add_float(rows, mm_string("Rounding"), rounding.value);
    microprocessor_describe_rows_add_float(rows, mm_string("Value"), value.value);
}
