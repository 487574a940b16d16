#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A camera that sends a video signal.
class c_scene_vehicle_component_camera : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_camera* as_camera() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_camera; }
};
