/*
 * Ties the water component class to its type value and its definition field through a trait
 * specialisation, then names the network rig built on that class.
 */
#pragma once

#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "support/network_block_rig.h"

template <>
struct network_block_kind<c_scene_vehicle_component_water>
{
    static constexpr e_vehicle_component_type type = vehicle_component_type_water;
    static constexpr int32_t component_definition::*field = &component_definition::water_component_type;
};

// Fluid blocks on networks a group balances.
using water_block_rig = network_block_rig<c_scene_vehicle_component_water>;
