#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"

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

// A place where fluid is bought or sold.
struct tile_fuel_point
{
    mm_vec3_f64 position;
    uint32_t linked_id = 0;
    int32_t fluid_type = 0;
    bool fluid_is_sell = false;
    float rate = 1.0f;
};

// A workbench: the edit area where vehicles are built and the terminal that opens it.
struct tile_workbench
{
    mm_mat4_f64 area_transform;
    mm_mat4_f64 terminal_transform;
    mm_vec3 offset{};
    mm_string area_id;
};
