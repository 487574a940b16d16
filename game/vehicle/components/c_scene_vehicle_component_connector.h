#pragma once

#include "game/vehicle/c_scene_vehicle_component_handle.h"

// A coupling block that joins two vehicles.
class c_scene_vehicle_component_connector : public c_scene_vehicle_component_handle
{
public:
    c_scene_vehicle_component_connector* as_connector() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_connector; }
};
