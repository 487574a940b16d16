/*
 * Lets code that holds a base pointer recognise a button by as_button() or its type tag; the rest
 * is inherited.
 */
#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A push button, toggle, lever or keypad.
class c_scene_vehicle_component_button : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_button* as_button() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_button; }
};
