#pragma once

#include "engine/net/c_inventory_item.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A storage block that holds one piece of equipment.
class c_scene_vehicle_component_inventory : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_inventory* as_inventory() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_inventory; }

    // The power port to electric node 0.
    void bind_logic_nodes() override;
    // Electric: the power port.
    void register_slots() override;

    // The stored item; an empty white one at first.
    c_inventory_item contents;
    // Power.
    c_vehicle_electric_slot input_electric;
};
