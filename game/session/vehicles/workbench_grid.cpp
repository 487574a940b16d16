/*
 * Finds a workbench's edit grid and arrival zone among the objects of a tile, and measures the
 * grid against vehicles and points. A caller gets the tile's definition from a world point and
 * hands it to the finders, which search that tile alone and return null when nothing fits. For the
 * overlap test, grid and vehicle both become oriented boxes centred on their own origin.
 */
#include "game/session/vehicles/workbench_grid.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

c_scene_tile_definition* workbench_tile_at(const c_scene& world, const mm_vec3_f64& point)
{
    c_pseudo_data_tile* record = world.tile_layout.find_tile_at(point.x, point.z);
    if (record == nullptr || !record->is_live() || record->tile == nullptr)
        return nullptr;
    // This points into the live tile itself, so it must not be kept beyond the tile's life.
    return &record->tile->definition;
}

c_scene_object_edit_grid* workbench_grid_by_number(c_scene_tile_definition& tile, uint32_t numeric_id)
{
    c_scene_object* object = tile.find_object_by_id(numeric_id);
    return object != nullptr ? object->as_edit_grid() : nullptr;
}

c_scene_object_edit_grid* workbench_grid_by_name(c_scene_tile_definition& tile, const mm_string& id)
{
    c_scene_object* object = tile.find_object_by_name(id);
    return object != nullptr ? object->as_edit_grid() : nullptr;
}

c_scene_object_tile_zone* workbench_arrival_zone(c_scene_tile_definition& tile, const mm_string& grid_id)
{
    // Both the type and the id have to match; a zone of another type that shares the grid's id is
    // passed over.
    for (c_scene_object_tile_zone* zone : tile.mission_zones)
        if (zone->zone_type == c_scene_object_tile_zone::zone_type_vehicle_mission && zone->id.equals(grid_id))
            return zone;
    return nullptr;
}

mm_vec2_s32 workbench_cell(const c_scene_object_edit_grid& grid)
{
    mm_vec2_s32 cell{};
    world_to_tile_cell(math_mat4_f64_translation(grid.transform), cell.x, cell.y);
    return cell;
}

mm_obb_f64 workbench_grid_box(const c_scene_object_edit_grid& grid)
{
    mm_obb_f64 box;
    box.transform = grid.transform;
    // A grid 10 long on an axis spans -5 to 5 there.
    box.bounds.max = {double(grid.size.x) * 0.5, double(grid.size.y) * 0.5, double(grid.size.z) * 0.5};
    box.bounds.min = {-box.bounds.max.x, -box.bounds.max.y, -box.bounds.max.z};
    return box;
}

mm_obb_f64 workbench_vehicle_box(const c_scene_vehicle_group& vehicle)
{
    mm_aabb_f64 local{};
    vehicle.get_bounds(local);
    // Bounds from -1 to 5 on x have their centre at 2: the box then spans -3 to 3, and its origin
    // moves 2 along the vehicle's own x axis.
    const mm_vec3_f64 centre{(local.min.x + local.max.x) * 0.5, (local.min.y + local.max.y) * 0.5,
                             (local.min.z + local.max.z) * 0.5};
    // The overlap test spans each box symmetrically about its origin: the origin moves to
    // the bounds' centre.
    mm_obb_f64 box;
    // The rotation is kept from the vehicle; only the translation is replaced on the next line.
    box.transform = vehicle.transform;
    math_mat4_f64_translation(box.transform) = math_mat4_f64_transform_point(vehicle.transform, centre);
    box.bounds.max = {local.max.x - centre.x, local.max.y - centre.y, local.max.z - centre.z};
    box.bounds.min = {-box.bounds.max.x, -box.bounds.max.y, -box.bounds.max.z};
    return box;
}

bool workbench_holds_vehicle(const c_scene_object_edit_grid& grid, const c_scene_vehicle_group& vehicle)
{
    return math_obb_overlap(workbench_grid_box(grid), workbench_vehicle_box(vehicle));
}

bool workbench_within_reach(const c_scene_object_edit_grid& grid, const mm_vec3_f64& point)
{
    const mm_vec3_f64& at = math_mat4_f64_translation(grid.transform);
    // Each coordinate is narrowed to float before the subtraction; subtracting in double first
    // could round differently near the limit.
    const float dx = float(at.x) - float(point.x);
    const float dz = float(at.z) - float(point.z);
    // Squares are compared, so no root is needed, and the limit itself is out of reach: dx = 150
    // and dz = 200 give 62500, which is not below 250 * 250.
    return dx * dx + dz * dz < workbench_reach * workbench_reach;
}
