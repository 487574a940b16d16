/*
 * Adds no state to the extended base, just the type value and the as_parachute downcast that tell
 * this block apart.
 */
#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A parachute that opens on command.
class c_scene_vehicle_component_parachute : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_parachute* as_parachute() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_parachute; }
};
