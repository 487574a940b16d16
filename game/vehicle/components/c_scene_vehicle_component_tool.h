/*
 * Lets code that holds a general component recognise a tool block and reach it through its own
 * type.
 */
#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A tool block.
class c_scene_vehicle_component_tool : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_tool* as_tool() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_tool; }
};
