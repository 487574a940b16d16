/*
 * Builds the hover text at three levels of detail: the name alone at 0 or below, a bare reading
 * added at 1, and labelled port lines above that. Clock and temperature values are formatted here,
 * while get_slot_tooltip supplies the lines for other types.
 */
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/display/format_time_of_day.h"
#include "game/vehicle/framework/ports/component_port_lists.h"

// The hover text: the clock and the temperature probe show their reading, every other type
// the lines of its ports.

namespace
{

constexpr uint32_t text_true = 72;
constexpr uint32_t text_false = 73;

// A port without a node adds no line, so callers pass the pointer on unchecked.
void append_line(mm_string& out, const component_logic_node_definition* node, const mm_string& value)
{
    if (node != nullptr)
        out.append(tooltip_substitute_value(uint32_t(node->type), node->label, value));
}

} // namespace

void c_scene_vehicle_component_logic_gate::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    get_name_at(out, point);
    if (detail <= 0)
        return;
    const e_logic_gate_type type = get_logic_type();
    const mm_string time = format_time_of_day(output_float_1.value);
    // Inversion switches the probe's text to Fahrenheit: 20 shows as 20 * 1.8 + 32 = 68. The port
    // itself keeps the unconverted value.
    const float reading = is_inverted ? output_float_1.value * 1.8f + 32.0f : output_float_1.value;
    if (detail == 1)
    {
        if (type == logic_gate_clock || type == logic_gate_temperature_probe)
        {
            out.append(mm_string("\n<1>"));
            out.append(type == logic_gate_clock ? time : mm_string::construct_format_float(reading, "%.2f"));
        }
        return;
    }
    if (type == logic_gate_clock)
    {
        append_line(out, input_bool_1.node, localisation_get_text(input_bool_1.value ? text_true : text_false));
        append_line(out, output_float_1.node, time);
        append_line(out, input_electric.node, mm_string::construct_format_float(get_power_brightness(false), "%f"));
    }
    else if (type == logic_gate_temperature_probe)
    {
        append_line(out, output_float_1.node, mm_string::construct_format_float(reading, "%.2f"));
    }
    else
    {
        // Gathered in a string of its own, so the name already in out is kept whatever
        // get_slot_tooltip does with its argument.
        mm_string lines;
        get_slot_tooltip(lines);
        out.append(lines);
    }
}
