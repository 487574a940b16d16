#pragma once

#include "game/vehicle/components/c_scene_vehicle_component_door.h"

struct mm_physics_constraint;

// A door that players swing open and shut by hand on a hinge.
class c_scene_vehicle_component_door_manual : public c_scene_vehicle_component_door
{
public:
    c_scene_vehicle_component_door_manual* as_door_manual() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_door_manual; }

    // The leaf's hinge joint; null until the door is in the physics world.
    mm_physics_constraint* hinge = nullptr;
    // The state the players chose; the joint motor drives towards it.
    uint8_t is_open = 0;
};
