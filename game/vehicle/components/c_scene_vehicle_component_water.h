#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// Every block that stores, moves, measures or treats fluids.
class c_scene_vehicle_component_water : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_water* as_water() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_water; }
};
