/*
 * Ties the docking door's port members to the logic nodes of its definition and lists them for the
 * vehicle. bind_logic_nodes() fills in each port's node, and register_slots() puts the ports in
 * the block's slot lists, with the electric one kept apart from the logic ones.
 */
#include "game/vehicle/components/c_scene_vehicle_component_door_dock.h"

#include "game/vehicle/component_logic_node_definition.h"
#include "game/vehicle/e_logic_node_type.h"

void c_scene_vehicle_component_door_dock::bind_logic_nodes()
{
    // The index counts within one mode and type: on/off inputs 0, 1 and 2 are the door command,
    // attract and data, while on/off outputs start again at 0. Reordering nodes in the definition
    // would cross these ports.
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    input_attract.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    output_connect.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    input_data_bool.node = find_logic_node(2, logic_node_mode_input, logic_node_type_on_off);
    output_data_bool.node = find_logic_node(1, logic_node_mode_output, logic_node_type_on_off);
    input_data_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    output_data_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    input_composite.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    output_composite.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
}

void c_scene_vehicle_component_door_dock::register_slots()
{
    // Emptied first, so registering again doesn't list a port twice.
    slots.clear();
    c_vehicle_logic_slot* const logic_ports[] = {&input_bool,      &input_attract,     &output_connect,
                                                 &input_data_bool, &output_data_bool,  &input_data_float,
                                                 &output_data_float, &input_composite, &output_composite};
    for (c_vehicle_logic_slot* slot : logic_ports)
        slots.logic.push_back(slot);
    slots.add_electric_slot(&input_electric, this, false);
}
