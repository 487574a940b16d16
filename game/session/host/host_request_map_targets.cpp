/*
 * Answers two questions about the map from the world's own data: whether a vehicle has a spawn
 * record with an edit grid, and whether a destination lies at a fast-travel point. The second
 * turns the destination into a tile cell, gathers the tiles around it and measures the distance to
 * their points. Nothing in the world is changed.
 */
#include "game/session/host/host_request_map_targets.h"

#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_map_tiles.h"

#include <cmath>

namespace
{

constexpr double tile_cell_size = 1000.0;
constexpr double point_tolerance_squared = 1.0;

int32_t cell_of(double coordinate)
{
    // Cells are centred on multiples of 1000, so 499 falls in cell 0, 500 in cell 1 and -501 in
    // cell -1.
    const double cell = std::floor((coordinate + tile_cell_size * 0.5) / tile_cell_size);
    // Clamped while still a double, because converting a value outside the range of int32_t is
    // undefined.
    return cell < -1000.0 ? -1000 : cell > 1000.0 ? 1000 : int32_t(cell);
}

} // namespace

bool host_request_is_map_vehicle(const c_scene& world, uint32_t vehicle_id)
{
    const c_vehicle_spawn_record* spawn = world.vehicle_spawns.find(vehicle_id);
    return spawn != nullptr && !spawn->edit_grid_id.empty();
}

bool host_request_is_fast_travel_point(const c_scene& world, const mm_vec3_f64& destination)
{
    // A NaN would slip past the clamp in cell_of. y needs no test: if it is not finite, the
    // distance comparison below fails.
    if (!std::isfinite(destination.x) || !std::isfinite(destination.z))
        return false;
    // A tile's points lie in or near its own cell.
    const int32_t x = cell_of(destination.x);
    const int32_t z = cell_of(destination.z);
    mm_queue<map_tile_record*> tiles;
    world.map_tiles.query_rect(tiles, x - 1, z - 1, x + 1, z + 1);
    for (const map_tile_record* tile : tiles)
    {
        if (tile == nullptr || tile->flag == 0)
            continue;
        for (const mm_vec3_f64& point : tile->points)
        {
            const double dx = point.x - destination.x;
            const double dy = point.y - destination.y;
            const double dz = point.z - destination.z;
            // Squared distances avoid a root: offsets of 0.5 in x and z give 0.5 and match, while
            // 1 and 0.5 give 1.25 and do not.
            if (dx * dx + dy * dy + dz * dz <= point_tolerance_squared)
                return true;
        }
    }
    return false;
}
