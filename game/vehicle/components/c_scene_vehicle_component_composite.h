#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A block that reads or writes composite signals.
class c_scene_vehicle_component_composite : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_composite* as_composite() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_composite; }
};
