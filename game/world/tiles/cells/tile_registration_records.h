#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// What a cell's record keeps of its tile's markers and work places when the world is built.

// A marker on the world map.
struct tile_map_marker
{
    mm_mat4_f64 transform;
    int32_t kind = 0;
    int32_t value = 0;
    mm_string label;
    bool is_in_ocean = false;
};

// A named place of the map.
struct tile_named_point
{
    mm_vec3_f64 position;
    mm_string name;
    int32_t value = 0;
};

// A place where fluid is bought or sold, and the parked vehicle (the station's own tanker)
// it trades through. The vehicle is looked up by id when used: its record goes when it does.
struct tile_fuel_point
{
    mm_vec3_f64 position;
    // 0 for none.
    uint32_t linked_id = 0;
    int32_t fluid_type = 1;
    // Set: the station buys from vehicles.
    bool fluid_is_sell = false;
    // The price of a litre, set against the distance to the refinery.
    float rate = 1.0f;
    // Money owed for fuel already moved but not yet a whole coin; not saved.
    float unpaid = 0.0f;
};

// A workbench: the edit area where vehicles are built and the terminal that opens it.
struct tile_workbench
{
    mm_mat4_f64 area_transform;
    mm_mat4_f64 terminal_transform;
    mm_vec3 offset{};
    mm_string area_id;
};
