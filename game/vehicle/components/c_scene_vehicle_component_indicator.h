#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// An instrument that shows a value: dials, gauges and displays.
class c_scene_vehicle_component_indicator : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_indicator* as_indicator() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_indicator; }
};
