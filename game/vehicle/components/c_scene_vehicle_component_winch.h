#pragma once

#include "game/vehicle/c_scene_vehicle_component_multibody.h"

// A jointed block whose hook hangs on a rope it pays out and reels in.
class c_scene_vehicle_component_winch : public c_scene_vehicle_component_multibody
{
public:
    c_scene_vehicle_component_winch* as_winch() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_winch; }
};
