#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A battery, motor, generator or other electric block.
class c_scene_vehicle_component_electric : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_electric* as_electric() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_electric; }
};
