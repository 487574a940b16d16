#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/component_error_message.h"
#include "game/vehicle/definitions/component_logic_node_definition.h"

// The editor's check that a block's wired nodes are wired: the electric input counts its
// links, the audio ports and the five logic inputs carry a connected flag.

namespace
{

bool is_at(const component_logic_node_definition* node, int32_t x, int32_t y, int32_t z, int32_t node_type)
{
    return node != nullptr && node->position.x == x && node->position.y == y && node->position.z == z &&
           node->type == node_type;
}

bool is_unconnected(const c_vehicle_logic_slot& port)
{
    return port.node != nullptr && port.editor_connected == 0;
}

} // namespace

void c_scene_vehicle_component_logic_gate::set_node_connected(int32_t x, int32_t y, int32_t z, int32_t node_type,
                                                              bool connected)
{
    if (is_at(input_electric.node, x, y, z, node_type))
    {
        // A removal reported twice must not wrap the count.
        if (connected)
            ++input_electric.editor_connected;
        else if (input_electric.editor_connected > 0)
            --input_electric.editor_connected;
    }
    for (c_vehicle_logic_slot* port : {static_cast<c_vehicle_logic_slot*>(&input_audio),
                                       static_cast<c_vehicle_logic_slot*>(&output_audio),
                                       static_cast<c_vehicle_logic_slot*>(&input_bool_1),
                                       static_cast<c_vehicle_logic_slot*>(&input_bool_2),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_1),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_2),
                                       static_cast<c_vehicle_logic_slot*>(&input_float_3)})
        if (is_at(port->node, x, y, z, node_type))
            port->editor_connected = connected ? 1 : 0;
}

mm_string c_scene_vehicle_component_logic_gate::get_error_text() const
{
    mm_string message;
    if (input_electric.node != nullptr && input_electric.editor_connected == 0)
        component_error_message_add_line(message, "Electric not connected");
    if (is_unconnected(input_audio))
        component_error_message_add_line(message, "Audio not connected");
    if (is_unconnected(output_audio))
        component_error_message_add_line(message, "Audio not connected");
    if (is_unconnected(input_bool_1) || is_unconnected(input_bool_2) || is_unconnected(input_float_1) ||
        is_unconnected(input_float_2) || is_unconnected(input_float_3))
        component_error_message_add_line(message, "Input not connected");
    return message;
}

bool c_scene_vehicle_component_logic_gate::has_error() const
{
    return !get_error_text().empty();
}

void c_scene_vehicle_component_logic_gate::update_error_tooltip(mm_ui_context& ctx, c_ui_element_composite_ext&)
{
    component_error_message_show(ctx, *this, get_error_text());
}
