/*
 * Keeps a running count in its own output: out1.value is both the result and the state, and there
 * is no separate accumulator. Each tick seeds the count if it has not started yet, applies at most
 * one of reset, up or down, and then clamps the stored value if the clamp is on. The property
 * rows, the description and the saved design all work on the same four editable numbers and the
 * mode.
 */
#include "game/logic/nodes/control/c_microprocessor_component_up_down.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

#include <algorithm>

c_microprocessor_component_up_down::c_microprocessor_component_up_down()
{
    add_input(in1);
    add_input(in2);
    add_input(in3);
    add_output(out1);
}

void c_microprocessor_component_up_down::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                   mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_node_ports(*this, context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // The range is saved whatever the mode is, so switching the clamp off does not lose its
        // ends.
        document.serialise_child(node, "r", reset_value);
        document.serialise_child(node, "i", increment);
        document.serialise_enum(node, "m", mode, mode_disabled);
        document.serialise_child(node, "min", min);
        document.serialise_child(node, "max", max);
    }
    // Without this flag a restored node would take the first-tick branch of update() and overwrite
    // its count with the reset value.
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        document.serialise_bool(node, "is", initialised, false);
}

void c_microprocessor_component_up_down::update(const vehicle_tick_context*)
{
    // Seeding does not use up the tick: with a reset value of 0, an increment of 1 and "Up" held,
    // the first tick already ends at 1.
    if (!initialised)
    {
        initialised = true;
        out1.value = reset_value.value;
    }
    // One chain, so a tick makes one move at most; "Up" and "Down" held together count up by one
    // increment and do not cancel out.
    if (in3.value)
        out1.value = reset_value.value;
    else if (in1.value)
        out1.value += increment.value;
    else if (in2.value)
        out1.value -= increment.value;
    // Runs after the reset as well, so a reset value of 10 with a range of 0 to 5 gives 5. Because
    // the stored count itself is clamped, nothing builds up beyond the range: at 5 with an
    // increment of 1, the first "Down" tick gives 4.
    if (mode == mode_enabled)
    {
        // Sorted on each tick because the ends may be entered either way round: min 10 and max 2
        // clamp to 2 to 10.
        const float lo = std::min(min.value, max.value);
        const float hi = std::max(min.value, max.value);
        out1.value = std::min(std::max(out1.value, lo), hi);
    }
}

void c_microprocessor_component_up_down::populate_properties(mm_ui_context& context, c_ui_properties_builder& builder)
{
    builder.add_text_float(context, mm_string("Increment"), &increment);
    builder.add_text_float(context, mm_string("Reset Value"), &reset_value);
    c_ui_element_selector<e_mode>* clamp = builder.add_selector(context, mm_string("Clamp"), &mode);
    clamp->add_option(context, mode_disabled, mm_string("Disabled"));
    clamp->add_option(context, mode_enabled, mm_string("Enabled"));
    clamp->set_value(mode, true);
    builder.add_text_float(context, mm_string("Min"), &min);
    builder.add_text_float(context, mm_string("Max"), &max);
}

void c_microprocessor_component_up_down::describe(microprocessor_describe_rows& rows)
{
    microprocessor_describe_rows_add_float(rows, mm_string("increment"), increment.value);
    microprocessor_describe_rows_add_float(rows, mm_string("reset value"), reset_value.value);
    const bool clamped = mode == mode_enabled;
    rows.push_back(microprocessor_describe_row{mm_string("clamp"), mm_string(clamped ? "Enabled" : "Disabled")});
    if (!clamped)
        return;
    // Shows the ends as entered, not sorted as update() uses them: min 10 and max 2 read "10.00 -
    // 2.00".
    mm_string range = mm_string::construct_format_float(min.value, "%.2f");
    range.append(mm_string(" - "));
    range.append(mm_string::construct_format_float(max.value, "%.2f"));
    rows.push_back(microprocessor_describe_row{mm_string("Range"), range});
}
