#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A rail bogie.
class c_scene_vehicle_component_train : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_train* as_train() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_train; }
};
