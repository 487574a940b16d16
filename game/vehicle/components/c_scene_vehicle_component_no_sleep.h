#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A block that keeps its body from sleeping in the physics world.
class c_scene_vehicle_component_no_sleep : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_no_sleep* as_no_sleep() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_no_sleep; }
};
