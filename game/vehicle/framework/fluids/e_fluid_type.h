#pragma once

#include <cstdint>

// The ten fluid types, the index of each amount in a fluid_volume.
enum e_fluid_type : uint32_t
{
    fluid_type_fresh_water = 0,
    fluid_type_diesel = 1,
    fluid_type_jet_fuel = 2,
    fluid_type_air = 3,
    fluid_type_exhaust = 4,
    fluid_type_oil = 5,
    fluid_type_sea_water = 6,
    fluid_type_steam = 7,
    fluid_type_slurry = 8,
    fluid_type_saturated_slurry = 9,
};
