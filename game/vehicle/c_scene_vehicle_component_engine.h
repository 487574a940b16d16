/*
 * Adds just the type value and the as_engine downcast to the extended base, with no state of its
 * own.
 */
#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A combustion engine that turns its shaft.
class c_scene_vehicle_component_engine : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_engine* as_engine() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_engine; }
};
