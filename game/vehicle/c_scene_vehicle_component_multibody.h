#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

struct vehicle_door_seal;

// A jointed block: its parent part sits in one body and its secondary part in a body of its
// own, joined by a physics constraint.
class c_scene_vehicle_component_multibody : public c_scene_vehicle_component_extended_base
{
public:
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_multibody; }
    c_scene_vehicle_component_multibody* as_multibody() override { return this; }
    c_scene_vehicle_component_base* get_child_component() override { return child; }

    // The secondary part, owned by its own body; null until the vehicle links the two.
    c_scene_vehicle_component_base* child = nullptr;
    // A turret part's door-seal record in its body (not owned); null otherwise.
    vehicle_door_seal* door_seal = nullptr;
};
