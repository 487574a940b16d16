#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// Every simple logic and sensor block: one class, told apart by its definition.
class c_scene_vehicle_component_logic_gate : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_logic_gate* as_logic_gate() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_logic_gate; }
};
