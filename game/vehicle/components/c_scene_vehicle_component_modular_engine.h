#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A part of an engine assembled from crankshafts, cylinders and manifolds.
class c_scene_vehicle_component_modular_engine : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_modular_engine* as_modular_engine() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_modular_engine; }
};
