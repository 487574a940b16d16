#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A seat a character sits in to drive the vehicle.
class c_scene_vehicle_component_seat : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_seat* as_seat() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_seat; }
};
