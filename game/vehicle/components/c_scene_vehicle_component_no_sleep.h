#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A block without state, ports or tick: its presence marks the vehicle group as one that
// keeps the world around it awake, as a player would (the group's keep-awake flag, read by
// the host's tile streaming). It saves only the base keys.
class c_scene_vehicle_component_no_sleep : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_no_sleep* as_no_sleep() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_no_sleep; }
    // No ports: the lists are only emptied.
    void register_slots() override { slots.clear(); }
};
