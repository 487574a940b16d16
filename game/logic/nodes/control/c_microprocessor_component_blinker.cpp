/*
 * Produces a repeating on and off signal from a single tick counter. While the input is on, update
 * compares the counter with the two durations in ticks and then advances it; while the input is
 * off, the counter is held at 0. The on phase therefore comes first each time the input turns on.
 */
#include "game/logic/nodes/control/c_microprocessor_component_blinker.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/nodes/microprocessor_duration_ticks.h"
#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

c_microprocessor_component_blinker::c_microprocessor_component_blinker()
{
    add_input(in1);
    add_output(out1);
}

void c_microprocessor_component_blinker::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                   mm_xml_node* node)
{
    c_microprocessor_component_base::serialise(context, document, node);
    serialise_microprocessor_node_ports(*this, context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "on", on_duration, 1.0f);
        document.serialise_float(node, "off", off_duration, 1.0f);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        document.serialise_u32(node, "c", counter, 0);
}

void c_microprocessor_component_blinker::update(const vehicle_tick_context*)
{
    out1.value = false;
    if (!in1.value)
    {
        // Clearing the count here makes the next enabled tick start a whole new cycle instead of
        // resuming the interrupted one.
        counter = 0;
        return;
    }
    const uint32_t on_ticks = microprocessor_duration_ticks(on_duration);
    const uint32_t off_ticks = microprocessor_duration_ticks(off_duration);
    // In 64 bits, so that two huge durations cannot wrap round to a short cycle.
    if (uint64_t(counter) >= uint64_t(on_ticks) + off_ticks)
        counter = 0;
    // With 3 on ticks and 2 off ticks, counts 0 to 2 give on, 3 and 4 give off, and 5 was set back
    // to 0 above, giving on again. With 0 on ticks the output stays off; with 0 off ticks and at
    // least 1 on tick it stays on.
    if (counter < on_ticks)
        out1.value = true;
    ++counter;
}

void c_microprocessor_component_blinker::populate_properties(mm_ui_context& context, c_ui_properties_builder& builder)
{
    // The range of 0.1 to 5 seconds belongs to the sliders; update sets no bounds of its own on
    // the durations.
    const mm_string format("%1.1f sec");
    builder.add_slider(context, mm_string("Blink On Duration"), format, 0.1f, 5.0f, 0.1f, &on_duration, 1.0f);
    builder.add_slider(context, mm_string("Blink Off Duration"), format, 0.1f, 5.0f, 0.1f, &off_duration, 1.0f);
}

void c_microprocessor_component_blinker::describe(microprocessor_describe_rows& rows)
{
    rows.push_back(
        microprocessor_describe_row{mm_string("On"), mm_string::construct_format_float(on_duration, "%.1f sec")});
    rows.push_back(
        microprocessor_describe_row{mm_string("Off"), mm_string::construct_format_float(off_duration, "%.1f sec")});
}
