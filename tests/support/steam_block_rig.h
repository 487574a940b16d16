/*
 * Ties the steam component to the network block rig by giving its type value and the
 * component_definition member that stores a steam block's type.
 */
#pragma once

#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "support/network_block_rig.h"

template <>
struct network_block_kind<c_scene_vehicle_component_steam>
{
    static constexpr e_vehicle_component_type type = vehicle_component_type_steam;
    static constexpr int32_t component_definition::*field = &component_definition::steam_component_type;
};

// Steam blocks on networks a group balances.
using steam_block_rig = network_block_rig<c_scene_vehicle_component_steam>;
