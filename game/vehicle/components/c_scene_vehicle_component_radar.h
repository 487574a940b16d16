/*
 * Identifies a block as a radar through the cast and the type query; all other behaviour is
 * inherited.
 */
#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A radar.
class c_scene_vehicle_component_radar : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_radar* as_radar() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_radar; }
};
