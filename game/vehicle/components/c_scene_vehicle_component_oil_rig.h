#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A part of a drilling rig.
class c_scene_vehicle_component_oil_rig : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_oil_rig* as_oil_rig() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_oil_rig; }
};
