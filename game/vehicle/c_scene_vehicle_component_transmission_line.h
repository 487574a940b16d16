#pragma once

#include "game/vehicle/c_scene_vehicle_component_dynamic_base.h"

// A block that carries the body's transmissions through it.
class c_scene_vehicle_component_transmission_line : public c_scene_vehicle_component_dynamic_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_transmission; }
};
