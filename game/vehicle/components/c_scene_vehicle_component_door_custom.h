#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

struct vehicle_door_seal;

// A door whose leaf is built from the vehicle's own blocks.
class c_scene_vehicle_component_door_custom : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_door_custom* as_door_custom() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_door_custom; }
    // The seal record of the frame loop this piece switches (not owned); null otherwise.
    vehicle_door_seal* door_seal = nullptr;
};
