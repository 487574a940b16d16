/*
 * Empties the port lists and appends fluid, torque and electric ports; the owner is written into
 * the port before its pointer is stored.
 */
#include "game/vehicle/framework/ports/component_port_lists.h"

void component_port_lists::clear()
{
    // The bound is exclusive: lists 0 to 5 go, list 6 (the couplings) keeps its items.
    block().clear_lists(6);
}

void component_port_lists::add_fluid_slot(c_vehicle_fluid_slot* slot, c_scene_vehicle_component_base* owner)
{
    slot->owner = owner;
    fluid.push_back(slot);
}

void component_port_lists::add_torque_slot(c_vehicle_torque_slot* slot, c_scene_vehicle_component_base* owner)
{
    slot->owner = owner;
    torque.push_back(slot);
}

void component_port_lists::add_electric_slot(c_vehicle_electric_slot* slot, c_scene_vehicle_component_base* owner,
                                             bool is_storage)
{
    slot->owner = owner;
    slot->is_storage = is_storage;
    electric.push_back(slot);
}
