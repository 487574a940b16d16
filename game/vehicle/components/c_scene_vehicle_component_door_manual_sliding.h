#pragma once

#include "game/vehicle/components/c_scene_vehicle_component_door.h"

struct mm_physics_constraint;

// A door that players slide open and shut by hand.
class c_scene_vehicle_component_door_manual_sliding : public c_scene_vehicle_component_door
{
public:
    c_scene_vehicle_component_door_manual_sliding* as_door_manual_sliding() override { return this; }
    e_vehicle_component_type get_component_type() const override
    {
        return vehicle_component_type_door_manual_sliding;
    }

    // Unused by the sliding door, which moves on the door's slider; null.
    mm_physics_constraint* hinge = nullptr;
    // The state the players chose; the joint motor drives towards it.
    uint8_t is_open = 0;
};
