#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A weapon or an ammunition feed.
class c_scene_vehicle_component_weapon : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_weapon* as_weapon() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_weapon; }
};
