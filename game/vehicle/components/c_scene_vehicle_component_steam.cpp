/*
 * Connects a steam block's port members to its logic nodes and publishes them to the rest of the
 * vehicle. Binding gives each port its node and links a turbine's two torque ports; registration
 * lists the same members in a fixed order. Both work on ports the component itself holds.
 */
#include "game/vehicle/components/c_scene_vehicle_component_steam.h"

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/component_logic_node_definition.h"
#include "game/vehicle/definitions/e_logic_node_type.h"
#include "game/vehicle/framework/component_error_message.h"

c_scene_vehicle_component_steam::c_scene_vehicle_component_steam()
{
    // Both volumes start at 20, the same value as `temperature` and `ambient_temperature`, so a
    // new block has no temperature difference between them.
    primary.temp = 20.0f;
    secondary.temp = 20.0f;
}

void c_scene_vehicle_component_steam::bind_logic_nodes()
{
    for (int32_t i = 0; i < 5; ++i)
        fluid_ports[i].node = find_logic_node(i, logic_node_mode_input, logic_node_type_fluid);
    for (int32_t i = 0; i < 3; ++i)
        number_outputs[i].node = find_logic_node(i, logic_node_mode_output, logic_node_type_number);
    switch_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    torque_ports[0].node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    torque_ports[1].node = find_logic_node(1, logic_node_mode_input, logic_node_type_torque);

    if (definition == nullptr || definition->steam_component_type != steam_type_turbine)
        return;
    torque_ports[0].torque_limit = turbine_torque_limit;
    // A turbine with just one torque node still gets the raised limit, but no partner.
    if (torque_ports[0].node != nullptr && torque_ports[1].node != nullptr)
    {
        torque_ports[0].partner = &torque_ports[1];
        torque_ports[1].partner = &torque_ports[0];
    }
}

void c_scene_vehicle_component_steam::register_slots()
{
    // Clearing first lets a repeated call rebuild the list instead of adding each port twice.
    slots.clear();
    for (c_vehicle_fluid_slot& port : fluid_ports)
        slots.add_fluid_slot(&port, this);
    for (c_vehicle_logic_slot_output_f32& output : number_outputs)
        slots.logic.push_back(&output);
    // Pushed after the three outputs, the switch has logic index 3.
    slots.logic.push_back(&switch_input);
    slots.add_electric_slot(&electric_port, this, false);
    for (c_vehicle_torque_slot& port : torque_ports)
        slots.add_torque_slot(&port, this);
}

void c_scene_vehicle_component_steam::get_required_ports(component_required_ports& out)
{
    out.add(electric_port, "Electric not connected");
    out.add(switch_input, "Input not connected");
}
