/*
 * Copies the layout's island records into control points and asks the terrain code for the height
 * there. The list is rebuilt on every call, so the cost grows with the number of islands.
 */
#include "game/world/tiles/tile_layout_sea_floor.h"

#include "game/world/environment/ocean/c_terrain_physics_mesh.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <vector>

float tile_layout_sea_floor_height(const c_world_tile_layout& layout, double x, double z)
{
    std::vector<terrain_control_point> points;
    points.reserve(layout.island_records.size());
    for (const tile_island_record& island : layout.island_records)
        points.push_back({island.tile_x, island.tile_z, island.x, island.z, island.sea_floor_height});
    return sea_floor_height_at(x, z, points);
}
