#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// The fire block: no fields, ports or state of its own; what it shows comes from its
// definition's drawing, everything else is the extended base's.
class c_scene_vehicle_component_fire : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_fire* as_fire() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_fire; }
    // No ports: the lists are only emptied.
    void register_slots() override { slots.clear(); }
};
