#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

struct c_vehicle_compartment;

// Every block that stores, moves, measures or treats fluids.
class c_scene_vehicle_component_water : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_water* as_water() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_water; }

    // The hull compartment the block uses as its tank, set by the hull build; -1 and null
    // while unbound.
    int32_t compartment_index = -1;
    c_vehicle_compartment* compartment = nullptr;
};
