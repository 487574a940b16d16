#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A fire extinguisher block.
class c_scene_vehicle_component_fire : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_fire* as_fire() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_fire; }
};
