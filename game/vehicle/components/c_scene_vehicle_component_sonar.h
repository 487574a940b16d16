/*
 * Gives code that holds a general component a typed pointer to a sonar, along with its type value.
 */
#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A sonar.
class c_scene_vehicle_component_sonar : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_sonar* as_sonar() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_sonar; }
};
