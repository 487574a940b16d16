/*
 * Connects the power port to the block's electric input node 0 and lists it as the block's one
 * port.
 */
#include "game/vehicle/components/c_scene_vehicle_component_inventory.h"

#include "game/vehicle/definitions/component_logic_node_definition.h"
#include "game/vehicle/definitions/e_logic_node_type.h"

void c_scene_vehicle_component_inventory::bind_logic_nodes()
{
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
}

void c_scene_vehicle_component_inventory::register_slots()
{
    // Emptied first so that registering again doesn't list the port twice.
    slots.clear();
    slots.add_electric_slot(&input_electric, this, false);
}
