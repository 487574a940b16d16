#include "game/vehicle/components/tool/c_scene_vehicle_component_tool.h"

#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/display/component_named_tooltip.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

void c_scene_vehicle_component_tool::bind_logic_nodes()
{
    input_on_off.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
}

void c_scene_vehicle_component_tool::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_on_off);
    slots.logic.push_back(&input_float);
    slots.add_electric_slot(&input_electric, this, false);
}

void c_scene_vehicle_component_tool::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_tool::get_required_ports(component_required_ports& out)
{
    out.add(input_electric, "Electric not connected");
    out.add(input_on_off, "Missing On/Off");
}

void c_scene_vehicle_component_tool::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    component_named_tooltip(*this, out, point, detail);
}

void c_scene_vehicle_component_tool::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
    serialise_logic_slot(context, document, node, "input_float", input_float);
    serialise_electric_slot(document, node, "input_electric", input_electric);
}
