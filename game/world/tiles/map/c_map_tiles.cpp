/*
 * Holds each tile record twice, in a quadtree that owns it and answers lookups by cell, and in a
 * list of plain pointers that keeps arrival order.
 */
#include "game/world/tiles/map/c_map_tiles.h"

bool c_map_tiles::add(map_tile_record* record)
{
    if (!index.insert(record, {record->cell_x, record->cell_z}))
    {
        delete record;
        return false;
    }
    list.push_back(record);
    return true;
}

map_tile_record* c_map_tiles::find(int32_t cell_x, int32_t cell_z) const
{
    return index.find({cell_x, cell_z});
}

void c_map_tiles::query_rect(mm_queue<map_tile_record*>& out, int32_t min_x, int32_t min_z, int32_t max_x,
                             int32_t max_z) const
{
    index.query_rect(out, {min_x, min_z}, {max_x, max_z});
}

void c_map_tiles::clear()
{
    // Emptied first, so the list never points at records the index has deleted.
    list.clear();
    index.clear();
}
