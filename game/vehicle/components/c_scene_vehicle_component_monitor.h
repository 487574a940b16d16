/*
 * Lets code that holds a base pointer pick out a monitor, by its type tag or through as_monitor.
 */
#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A monitor that shows a video signal.
class c_scene_vehicle_component_monitor : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_monitor* as_monitor() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_monitor; }
};
