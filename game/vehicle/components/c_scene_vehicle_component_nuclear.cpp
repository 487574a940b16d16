#include "game/vehicle/components/c_scene_vehicle_component_nuclear.h"

#include "game/vehicle/component_logic_node_definition.h"
#include "game/vehicle/e_logic_node_type.h"

void c_scene_vehicle_component_nuclear::bind_logic_nodes()
{
    number_output_1.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    number_output_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    switch_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    number_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
}

void c_scene_vehicle_component_nuclear::register_slots()
{
    slots.clear();
    c_vehicle_logic_slot* const logic_ports[] = {&number_output_1, &number_output_2, &switch_input, &number_input};
    for (c_vehicle_logic_slot* slot : logic_ports)
        slots.logic.push_back(slot);
}
