/*
 * Sets up the two ports that a powered on/off block shares with its derived classes and puts the
 * block on the update list. Binding fills in the ports' nodes, while slot registration lists the
 * same two members.
 */
#include "game/vehicle/components/c_scene_vehicle_component_powered_switch.h"

#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

void c_scene_vehicle_component_powered_switch::bind_logic_nodes()
{
    input_on_off.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
}

void c_scene_vehicle_component_powered_switch::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_on_off);
    slots.add_electric_slot(&electric, this, false);
    // Registration leaves the port without an island, so a pointer from an earlier registration
    // doesn't outlive this call.
    electric.island = nullptr;
}

void c_scene_vehicle_component_powered_switch::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_powered_switch::get_required_ports(component_required_ports& out)
{
    out.add(electric, "Electric not connected");
    out.add(input_on_off, "Missing On/Off");
}
