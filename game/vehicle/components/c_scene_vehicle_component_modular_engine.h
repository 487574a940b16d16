#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/component_coupling_records.h"

class engine_network;
class manifold_network;

// A part of an engine assembled from crankshafts, cylinders and manifolds.
class c_scene_vehicle_component_modular_engine : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_modular_engine* as_modular_engine() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_modular_engine; }
    // One coupling per definition entry: manifold, crankshaft, belt and cylinder joints.
    void build_couplings() override { build_coupling_records(definition, coupling_records, couplings); }

    mm_queue_owned<c_vehicle_component_coupling> coupling_records;
    // The cylinder group (manifold) and engine the assembly joined the part to; the
    // vehicle's network lists own them.
    manifold_network* manifold_island = nullptr;
    engine_network* engine_island = nullptr;
    float temperature = 20.0f;
};
