#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

// A hook that ropes, hoses and cables attach to.
class c_scene_vehicle_component_rope_hook : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_rope_hook* as_rope_hook() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_rope_hook; }
    // The hook of another body this one is attached to, with its attachment state.
    c_scene_vehicle_component_rope_hook* attached_hook = nullptr;
    uint8_t attach_state = 0;
};
