/*
 * Numbers the kinds of tile and pairs each number with a label through a plain array index.
 */
#pragma once

#include <cstdint>

// What kind of place a tile is; the tile editor's selector shows `e_tile_type_labels`.
enum e_tile_type : uint32_t
{
    e_tile_type_none = 0,
    e_tile_type_player = 1,
    e_tile_type_uninhabited = 2,
    e_tile_type_civilian = 3,
    e_tile_type_hospital = 4,
    e_tile_type_police = 5,
    e_tile_type_science = 6,
    e_tile_type_oil_rig = 7,
    e_tile_type_rezoduzuru = 8,
    e_tile_type_airport = 9,
    e_tile_type_wind_turbine = 10,
    e_tile_type_wind_farm = 11,
    // Sizes the label array, so it must stay last and one above the highest kind.
    e_tile_type_count = 12,
};

// Indexed by the enum value: 7 gives "oil rig". A new kind needs its label at the same position; a
// label left off the end would be a null pointer.
inline constexpr const char* e_tile_type_labels[e_tile_type_count] = {
    "none",       "player", "uninhabited", "civilian", "hospital",     "police",
    "science",    "oil rig", "rezoduzuru", "airport",  "wind turbine", "wind farm",
};
