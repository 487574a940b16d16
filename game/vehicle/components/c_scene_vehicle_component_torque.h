/*
 * Lets code that holds a general component recognise a shaft block, by type value or through a
 * typed pointer.
 */
#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A gearbox, clutch or other shaft block.
class c_scene_vehicle_component_torque : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_torque* as_torque() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_torque; }
};
