#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A fluid pump.
class c_scene_vehicle_component_pump : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_pump* as_pump() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_pump; }
};
