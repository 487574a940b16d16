#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A flare or chaff launcher.
class c_scene_vehicle_component_flare_launcher : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_flare_launcher* as_flare_launcher() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_flare_launcher; }
};
