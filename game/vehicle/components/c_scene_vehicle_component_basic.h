#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

// A static block with nothing of its own beyond the component base.
class c_scene_vehicle_component_basic : public c_scene_vehicle_component_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_basic; }
};
