#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/fluid_volume.h"

#include <cstdint>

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
    // The fill a spawned vehicle starts with: the fluid kind, the level (0 to 1) and the
    // request, set on a new block and cleared once filled.
    uint32_t fluid_type = 0;
    float fluid_fill = 1.0f;
    uint8_t spawner_pending = 1;
    fluid_volume contained_volume{0.0f, 20.0f};
    fluid_volume contained_volume_secondary{0.0f, 20.0f};
};
