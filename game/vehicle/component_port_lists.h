#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/c_vehicle_logic_slot.h"
#include "game/vehicle/c_vehicle_port_slots.h"

class c_scene_vehicle_component_base;

// The six lists through which a vehicle finds a component's ports, in the order logic,
// fluid, torque, electric, rope, sail. The ports belong to the component; the lists hold
// only pointers. A component's `register_slots` clears them and appends its ports again.
class component_port_lists
{
public:
    mm_queue<c_vehicle_logic_slot*> logic;
    mm_queue<c_vehicle_fluid_slot*> fluid;
    mm_queue<c_vehicle_torque_slot*> torque;
    mm_queue<c_vehicle_electric_slot*> electric;
    mm_queue<c_vehicle_rope_slot*> rope;
    mm_queue<c_vehicle_sail_slot*> sail;

    // Empties all six, freeing their storage.
    void clear();

    // Each sets the port's owner and appends it to its list. (Logic ports have no owner;
    // rope and sail ports are appended directly after their owner is set.)
    void add_fluid_slot(c_vehicle_fluid_slot* slot, c_scene_vehicle_component_base* owner);
    void add_torque_slot(c_vehicle_torque_slot* slot, c_scene_vehicle_component_base* owner);
    // Also sets whether the port stores charge (batteries).
    void add_electric_slot(c_vehicle_electric_slot* slot, c_scene_vehicle_component_base* owner, bool is_storage);
};
