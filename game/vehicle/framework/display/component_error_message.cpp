/*
 * Tracks which of a block's required ports are connected in the editor and reports the ones that
 * are not. A block adds its ports with their messages, attach and detach events update each port's
 * editor_connected, and the error test and message builder read that value back. The finished
 * message goes to the bubble on the block's warning icon, which is made on first need and then
 * reused.
 */
#include "game/vehicle/framework/display/component_error_message.h"

#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cassert>

namespace
{

// The bubble: a yellow capsule below the marker, its pointer ("main_ui_tooltip_up") on top.
constexpr float bubble_x = 0.05f;
constexpr float bubble_y = -0.0525f;
constexpr float bubble_width = 0.6f;
constexpr float bubble_height = 0.1f;
constexpr mm_color8 bubble_color{255, 235, 0, 255};
constexpr uint32_t bubble_pointer_side = 1;
// Its text, centred.
constexpr float text_box = 0.25f;
constexpr uint32_t text_anchor_top_left = 0;
constexpr uint32_t text_anchor_centre = 4;
constexpr mm_color8 text_color{22, 22, 20, 235};
constexpr float text_glyph_scale = 0.00035f;
constexpr float text_line_spacing = 0.7f;

// A null port, or one without a node, never fails: with no node there is nothing to connect to.
bool fails(const component_required_port& entry)
{
    return entry.port != nullptr && component_port_node(*entry.port) != nullptr && entry.port->editor_connected == 0;
}

} // namespace

// A null message makes the entry share the line of the entry before it. In builds without asserts,
// an entry past the capacity is dropped.
void component_required_ports::add(c_vehicle_slot_base& port, const char* message, bool counts_for_error)
{
    assert(count < capacity);
    if (count < capacity)
        entries[count++] = {&port, message, counts_for_error};
}

// The node is a member of each slot type and not of the base, so every type is tried in turn; null
// means no known type or no node set.
const component_logic_node_definition* component_port_node(c_vehicle_slot_base& port)
{
    if (c_vehicle_electric_slot* electric = port.as_electric_slot())
        return electric->node;
    if (c_vehicle_logic_slot* logic = port.as_logic_slot())
        return logic->node;
    if (c_vehicle_fluid_slot* fluid = port.as_fluid_slot())
        return fluid->node;
    if (c_vehicle_torque_slot* torque = port.as_torque_slot())
        return torque->node;
    if (c_vehicle_rope_slot* rope = port.as_rope_slot())
        return rope->node;
    if (c_vehicle_sail_slot* sail = port.as_sail_slot())
        return sail->node;
    return nullptr;
}

void component_required_ports_set_connected(const component_required_ports& ports, int32_t x, int32_t y,
                                            int32_t z, int32_t node_type, bool attached)
{
    for (uint32_t i = 0; i < ports.count; ++i)
    {
        c_vehicle_slot_base* port = ports.entries[i].port;
        const component_logic_node_definition* node = port != nullptr ? component_port_node(*port) : nullptr;
        // Type and position must both match. The loop goes on after a match, so every entry for
        // that node is updated.
        if (node == nullptr || node->type != node_type || node->position.x != x || node->position.y != y ||
            node->position.z != z)
            continue;
        // Electric ports count their connections, the others hold a flag. After two attaches and
        // one detach, an electric port stands at 1 and is still connected, while a logic port is
        // at 0. The test for above 0 keeps an extra detach from taking the count below zero.
        if (port->as_electric_slot() == nullptr)
            port->editor_connected = attached ? 1 : 0;
        else if (attached)
            ++port->editor_connected;
        else if (port->editor_connected > 0)
            --port->editor_connected;
    }
}

void component_required_ports_clear_connected(const component_required_ports& ports)
{
    for (uint32_t i = 0; i < ports.count; ++i)
        if (c_vehicle_slot_base* port = ports.entries[i].port)
            port->editor_connected = 0;
}

// Looks at counting entries only, so a port added with counts_for_error false can put a line in
// the message without making this true.
bool component_required_ports_have_error(const component_required_ports& ports)
{
    for (uint32_t i = 0; i < ports.count; ++i)
        if (ports.entries[i].counts_for_error && fails(ports.entries[i]))
            return true;
    return false;
}

mm_string component_required_ports_message(const component_required_ports& ports)
{
    mm_string message;
    for (uint32_t i = 0; i < ports.count;)
    {
        // An entry and the ones after it that share its line.
        uint32_t end = i + 1;
        // For messages A, null, B the first group is entries 0 and 1, and line A appears once if
        // either port fails.
        while (end < ports.count && ports.entries[end].message == nullptr)
            ++end;
        bool failing = false;
        for (uint32_t j = i; j < end; ++j)
            failing = failing || fails(ports.entries[j]);
        // A group whose first entry has no message can only be at the start of the list, and it
        // adds no line.
        if (failing && ports.entries[i].message != nullptr)
            component_error_message_add_line(message, ports.entries[i].message);
        i = end;
    }
    return message;
}

void component_error_message_add_line(mm_string& message, const char* line)
{
    // The newline goes before a line, not after it, so the message never ends in an empty line.
    if (!message.empty())
        message.append(mm_string("\n"));
    message.append(mm_string(line));
}

void component_error_message_show(mm_ui_context& ctx, c_scene_vehicle_component_base& component,
                                  const mm_string& message)
{
    if (component.warning_icon == nullptr)
        return;
    if (component.error_tooltip == nullptr)
    {
        component.error_tooltip = component.warning_icon->add_child(
            ctx, new c_ui_element_capsule_tooltip(bubble_x, bubble_y, bubble_width, bubble_height, bubble_color,
                                                  bubble_pointer_side));
        // The starting text is replaced just below in this same call, unless the message is that
        // very word.
        component.error_text = new c_ui_element_text(0.0f, 0.0f, text_box, text_box, text_anchor_top_left,
                                                     mm_string("Error"), text_anchor_centre, text_color,
                                                     text_glyph_scale, text_line_spacing, true);
        component.error_tooltip->set_content(ctx, component.error_text);
    }
    if (!message.equals(component.error_text->text))
    {
        component.error_text->text.assign(message);
        component.error_text->refresh_text(ctx);
    }
    // Runs even when the text is unchanged. An empty message empties the text but does not remove
    // the bubble.
    component.error_tooltip->layout(ctx);
}
