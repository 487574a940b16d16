#pragma once

#include "game/vehicle/components/c_scene_vehicle_component_handle.h"

// An electromagnet that locks onto what it touches.
class c_scene_vehicle_component_magall : public c_scene_vehicle_component_handle
{
public:
    c_scene_vehicle_component_magall* as_magall() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_magall; }
};
