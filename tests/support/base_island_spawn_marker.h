/*
 * Finds the tile at the cell nearest to a position, checks that it is the wanted island, and
 * compares the position with that tile's markers of one type. A missing tile, another island or a
 * missing library entry gives false.
 */
#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/tile_library_entry.h"

#include <cmath>

// Whether `at` is a spawn marker of the base island's tile (by default the start island)
// placed at its cell.
inline bool is_base_island_spawn_marker(c_world_tile_layout& layout, const mm_vec3_f64& at,
                                        const char* island = "data/tiles/island12.xml")
{
    // Cells are 1000 wide and centred on multiples of 1000: x 1499 falls in cell 1, x 1500 in cell
    // 2.
    const int32_t cell_x = int32_t(std::floor(at.x / 1000.0 + 0.5));
    const int32_t cell_z = int32_t(std::floor(at.z / 1000.0 + 0.5));
    const c_pseudo_data_tile* tile = layout.find_tile_at_cell(cell_x, cell_z);
    if (tile == nullptr || !tile->tile_file_name.equals_c_string(island))
        return false;
    const tile_library_entry* entry = layout.find_library_entry(tile->tile_file_name);
    if (entry == nullptr)
        return false;
    for (const c_scene_object_tile_marker* marker : entry->definition.tile_markers)
    {
        if (marker->marker_type != c_scene_object_tile_marker::marker_type_vista_from)
            continue;
        const mm_vec3_f64& local = math_mat4_f64_translation(marker->transform);
        // The comparison is exact, so `at` must come from the same sum; height has no tile offset.
        if (local.x + tile->x * 1000.0 == at.x && local.y == at.y && local.z + tile->z * 1000.0 == at.z)
            return true;
    }
    return false;
}
