#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A propeller or rotor that pushes the vehicle through water or air.
class c_scene_vehicle_component_force_emitter : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_force_emitter* as_force_emitter() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_force_emitter; }
};
