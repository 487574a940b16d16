#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A solid rocket.
class c_scene_vehicle_component_solid_rocket : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_solid_rocket* as_solid_rocket() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_solid_rocket; }
};
