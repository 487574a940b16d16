/*
 * Picks the spawn point in stages: a tile first, then that tile's library entry, then the marker
 * of type vista_from nearest the default point. A tile that is found is asked for on the way.
 * Whichever stage comes up empty, the default point is returned, so the caller gets a position in
 * every case.
 */
#include "game/app/game/session_spawn_position.h"

#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/definition/tile_marker_lookup.h"
#include "game/world/tiles/tile_library_entry.h"

namespace
{
// How far from the origin the base island is looked for.
constexpr float base_island_search_radius = 200000.0f;
constexpr double cell_size = 1000.0;
const mm_vec3_f64 default_spawn_position{0.0, 8.0, 0.0};
} // namespace

mm_vec3_f64 session_spawn_position(c_world_tile_layout& layout, const mm_string& base_island)
{
    c_pseudo_data_tile* tile = nullptr;
    float distance_squared = 0.0f;
    const mm_queue<mm_vec2_s32> excluded;
    if (!layout.find_nearest_tile(default_spawn_position, base_island, base_island_search_radius, excluded, tile,
                                  distance_squared))
        tile = nullptr;
    // The cell lookup is only the fallback; the reset above discards whatever a failed search left
    // in the pointer.
    if (tile == nullptr)
        tile = layout.find_tile_at(default_spawn_position.x, default_spawn_position.z);
    if (tile == nullptr)
        return default_spawn_position;
    // Set before the entry lookup, so the tile is requested even when the default position is
    // returned below.
    tile->requested_state = tile_live;
    const tile_library_entry* entry = layout.find_library_entry(tile->tile_file_name);
    if (entry == nullptr)
        return default_spawn_position;
    // Markers are relative to their tile. For x 2, z -1 the origin is (2000, 0, -1000), the
    // default point becomes (-2000, 8, 1000), and a marker at (10, 5, 20) yields (2010, 5, -980).
    const mm_vec3_f64 origin{tile->x * cell_size, 0.0, tile->z * cell_size};
    const mm_vec3_f64 local{default_spawn_position.x - origin.x, default_spawn_position.y,
                            default_spawn_position.z - origin.z};
    const c_scene_object_tile_marker* marker = find_nearest_tile_marker(
        entry->definition.tile_markers, c_scene_object_tile_marker::marker_type_vista_from, local);
    if (marker == nullptr)
        return default_spawn_position;
    const mm_vec3_f64& at = math_mat4_f64_translation(marker->transform);
    return {at.x + origin.x, at.y, at.z + origin.z};
}

