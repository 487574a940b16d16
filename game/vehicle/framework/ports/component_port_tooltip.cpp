/*
 * Builds the tooltip text of a component's ports. append_tooltip_lines walks the lists, turns each
 * bound port's state into a value text and hands it to append_line, which takes the label and type
 * from the port's node and appends the line made by tooltip_substitute_value. A port without a
 * node is skipped, since the label comes from there.
 */
#include "game/vehicle/framework/ports/component_port_lists.h"

#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace
{

constexpr uint32_t text_true = 72;
constexpr uint32_t text_false = 73;

mm_string format_number(const char* format, double value)
{
    // The widest "%f" text of a finite float has 47 characters (sign, 39 digits, point, six
    // decimals), so it fits; snprintf would cut anything longer.
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return mm_string(text);
}

mm_string on_off_text(bool on)
{
    return localisation_get_text(on ? text_true : text_false);
}

void append_line(mm_string& out, const component_logic_node_definition* node, const mm_string& value)
{
    out.append(tooltip_substitute_value(uint32_t(node->type), node->label, value));
}

// On/off and number ports show their value; composite, video and audio ports have no line.
bool logic_value_text(c_vehicle_logic_slot& port, mm_string& out)
{
    // The first cast that yields a pointer decides the format; when none does, out keeps its old
    // text and the caller must not use it.
    if (auto* p = port.as_input_bool())
        out = on_off_text(p->value);
    else if (auto* p = port.as_output_bool())
        out = on_off_text(p->value);
    else if (auto* p = port.as_input_f32())
        out = format_number("%f", p->value);
    else if (auto* p = port.as_output_f32())
        out = format_number("%f", p->value);
    else
        return false;
    return true;
}

} // namespace

mm_string tooltip_substitute_value(uint32_t node_type, const mm_string& label_template, const mm_string& value)
{
    std::string_view whole(label_template.c_str(), label_template.length);
    std::string label(whole);
    std::size_t marker = whole.find("$[");
    // A marker at 0 is left out because marker - 1 would wrap. With "Flow $[x] rate" the marker is
    // at 5, so "Flow" is kept and " rate" joined on, giving "Flow rate".
    if (marker != std::string_view::npos && marker > 0)
    {
        // The character before the marker (normally a space) goes with it.
        label = whole.substr(0, marker - 1);
        std::size_t close = whole.rfind(']');
        if (close != std::string_view::npos && close + 1 < whole.size())
            label += whole.substr(close + 1);
    }
    // Label "Flow rate", value "-" and type 3 give "###0Flow rate###1-###13": the type's digits
    // follow the last marker directly.
    std::string line = "###0" + label + "###1" + std::string(value.c_str(), value.length) + "###1" +
                       std::to_string(node_type);
    return mm_string(line.c_str());
}

void component_port_lists::append_tooltip_lines(mm_string& out) const
{
    mm_string value;
    for (uint32_t i = 0; i < logic.size(); ++i)
    {
        c_vehicle_logic_slot& port = *logic.get(i);
        // The value is shared by all passes, so it is used only after logic_value_text has filled
        // it for this port.
        if (port.node != nullptr && logic_value_text(port, value))
            append_line(out, port.node, value);
    }
    for (uint32_t i = 0; i < fluid.size(); ++i)
    {
        const c_vehicle_fluid_slot& port = *fluid.get(i);
        if (port.node == nullptr)
            continue;
        if (port.island != nullptr)
        {
            // A flow of 0.05 shows as "30.0L/s" and a vol_total of 2 as " / 20L"; the total is
            // read through the island, hence the null check above.
            value = format_number("%.1fL/s", double(port.flow * 60.0f * 10.0f));
            value.append(format_number(" / %.0fL", double(port.island->volume.vol_total * 10.0f)));
        }
        else
        {
            value = mm_string("-");
        }
        append_line(out, port.node, value);
    }
    for (uint32_t i = 0; i < torque.size(); ++i)
    {
        const c_vehicle_torque_slot& port = *torque.get(i);
        if (port.node != nullptr)
            append_line(out, port.node, format_number("%f", double(port.flow)));
    }
    for (uint32_t i = 0; i < electric.size(); ++i)
    {
        const c_vehicle_electric_slot& port = *electric.get(i);
        // The value shown is the supply factor, the same one electric_slot_draw scales by, not an
        // amount of charge.
        if (port.node != nullptr)
            append_line(out, port.node, format_number("%f", double(port.get_supply_factor(false))));
    }
    for (uint32_t i = 0; i < rope.size(); ++i)
    {
        const c_vehicle_rope_slot& port = *rope.get(i);
        if (port.node != nullptr)
            append_line(out, port.node, on_off_text(port.value != 0));
    }
}
