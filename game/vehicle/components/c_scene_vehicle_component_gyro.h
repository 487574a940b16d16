/*
 * Gives the gyro block its type tag; the rest of its behaviour comes from the base.
 */
#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A gyro stabiliser.
class c_scene_vehicle_component_gyro : public c_scene_vehicle_component_extended_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_gyro; }
};
