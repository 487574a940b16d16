/*
 * Chooses the world cell for an addon location from its tile name and builds the transform for
 * that cell. `place_location` takes one of three searches of the tile layout: an empty cell about
 * the origin, an empty cell in the arctic, or the nearest tile of the given name.
 */
#include "game/world/addons/addon_location_placement.h"

#include "engine/foundation/geometry/mm_tile_grid.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <cstring>

namespace
{

const mm_vec3_f64 world_origin{0.0, 0.0, 0.0};
// The middle of the arctic, where its special tiles are searched from.
const mm_vec3_f64 arctic_origin{0.0, 0.0, 114000.0};
// The arctic's open sea is searched no farther out than this.
constexpr float arctic_open_sea_max = 20000.0f;

} // namespace

mm_mat4_f64 cell_transform(const mm_vec2_s32& cell)
{
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = tile_cell_vec_to_world(cell);
    return transform;
}

bool place_location(const c_world_tile_layout& layout, const c_playlist_location& location, float open_sea_max,
                    const mm_queue<mm_vec2_s32>& excluded, mm_vec2_s32& out_cell)
{
    // The searches require this output, but no caller receives it.
    float distance_squared = 0.0f;
    if (location.tile.length == 0)
        return layout.find_empty_cell_in_range(world_origin, 0.0f, open_sea_max, excluded, out_cell, distance_squared);
    // Handled before the named search because this name asks for an empty cell, not for a tile.
    if (location.tile.equals_c_string("arctic_ocean"))
        return layout.find_empty_cell_in_range(arctic_origin, 0.0f,
                                               open_sea_max < arctic_open_sea_max ? open_sea_max : arctic_open_sea_max,
                                               excluded, out_cell, distance_squared);
    const mm_vec3_f64& centre = tile_name_is_special_case(location.tile) ? arctic_origin : world_origin;
    // "track" may stand anywhere in the name, and the wider radius applies about either centre.
    const float radius = std::strstr(location.tile.c_str(), "track") != nullptr ? 150000.0f : 50000.0f;
    c_pseudo_data_tile* record = nullptr;
    if (!layout.find_nearest_tile(centre, location.tile, radius, excluded, record, distance_squared))
        return false;
    out_cell = {record->x, record->z};
    return true;
}
