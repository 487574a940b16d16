#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

// A block that adds buoyancy where its definition's buoyancy surfaces touch water.
class c_scene_vehicle_component_buoyancy : public c_scene_vehicle_component_dynamic_base
{
public:
    c_scene_vehicle_component_buoyancy* as_buoyancy() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_buoyancy; }

    // Null at construction; nothing uses it yet.
    void* reference = nullptr;
};
