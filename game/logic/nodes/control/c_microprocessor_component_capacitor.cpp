/*
 * Delays both edges of an on/off signal. update first restarts both counts when the input changes,
 * then lets the present output decide which count can run: the charge count while it is off, the
 * discharge count while it is on. An input that changes back before its time is up leaves the
 * output as it was.
 */
#include "game/logic/nodes/control/c_microprocessor_component_capacitor.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/microprocessor_duration_ticks.h"
#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

c_microprocessor_component_capacitor::c_microprocessor_component_capacitor()
{
    add_input(in1);
    add_output(out1);
}

void c_microprocessor_component_capacitor::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                     mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_node_ports(*this, context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "ct", charge_time, 1.0f);
        document.serialise_float(node, "dt", discharge_time, 1.0f);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        document.serialise_u32(node, "c1", charge_counter, 0);
        document.serialise_u32(node, "c2", discharge_counter, 0);
        // The last input is stored with the counts because a restored count would be cleared on
        // the next tick if the input seemed to have just changed.
        document.serialise_bool(node, "p", previous_input, false);
    }
}

void c_microprocessor_component_capacitor::update(const vehicle_tick_context*)
{
    const bool input = in1.value;
    if (input != previous_input)
    {
        previous_input = input;
        charge_counter = 0;
        discharge_counter = 0;
    }
    if (out1.value)
    {
        if (input)
        {
            discharge_counter = 0;
        }
        else
        {
            // A discharge time of 0 ticks matches the fresh count of 0, so the output turns off on
            // the first tick with the input off.
            if (discharge_counter == microprocessor_duration_ticks(discharge_time))
                out1.value = false;
            ++discharge_counter;
        }
    }
    else if (input)
    {
        // The count is compared before it is raised. With a charge time of 3 ticks, the first
        // three ticks with the input on see 0, 1 and 2, and the fourth sees 3 and turns the output
        // on.
        if (charge_counter == microprocessor_duration_ticks(charge_time))
            out1.value = true;
        ++charge_counter;
    }
}

void c_microprocessor_component_capacitor::populate_properties(mm_ui_context& context, c_ui_properties_builder& builder)
{
    const mm_string format("%1.1f sec");
    builder.add_slider(context, mm_string("Charge Time"), format, 0.0f, 10.0f, 0.1f, &charge_time, 1.0f);
    builder.add_slider(context, mm_string("Discharge Time"), format, 0.0f, 10.0f, 0.1f, &discharge_time, 1.0f);
}

void c_microprocessor_component_capacitor::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(
        microprocessor_describe_row{mm_string("Charge"), mm_string::construct_format_float(charge_time, "%.1f sec")});
    rows.push_back(microprocessor_describe_row{mm_string("Discharge"),
                                               mm_string::construct_format_float(discharge_time, "%.1f sec")});
}
