#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_quadtree.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A place on a tile where fuel is bought from or sold to the world.
struct map_tile_fuel_point
{
    mm_vec3_f64 position{};
    // 1 where the player sells, 0 where the player buys.
    uint8_t sells = 0;
    // 1 diesel, 2 jet fuel, 5 crude oil.
    int32_t fluid_type = 0;
    // Currency per litre.
    float price = 0.0f;
};

// What the map knows of one 1000 m tile cell.
struct map_tile_record
{
    mm_string name;
    uint32_t value = 0;
    int32_t cell_x = 0;
    int32_t cell_z = 0;
    // Fast-travel points of a flagged tile.
    mm_queue<mm_vec3_f64> points;
    // The points of an unflagged tile's zone, unlocked by research.
    mm_queue<mm_vec3_f64> zone_points;
    mm_queue<map_tile_fuel_point> fuel_points;
    uint8_t flag = 0;
    // Research points the zone needs.
    int32_t threshold = 0;
};

// The map's tile records in the order they came, keyed by cell. Logic thread only.
class c_map_tiles
{
public:
    // Takes the record; a cell off the grid (-128..127) or already held deletes it and is
    // false.
    bool add(map_tile_record* record);
    map_tile_record* find(int32_t cell_x, int32_t cell_z) const;
    // The records of the cells in the inclusive rectangle, in the index's order.
    void query_rect(mm_queue<map_tile_record*>& out, int32_t min_x, int32_t min_z, int32_t max_x,
                    int32_t max_z) const;
    void clear();

    // Plain pointers in insertion order; the index owns the records.
    mm_queue<map_tile_record*> list;
    mm_quadtree<map_tile_record, 256> index;
};
